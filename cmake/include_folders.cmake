# Every library sees the folders of its own layer and of those below it, and
# no others: includes are written from the root ("console/x.hpp"), so each
# folder gets a tree of its own in the build folder that holds it alone, as a
# link, and a library passes its tree on to the libraries above it. An include
# of a folder above fails to compile.
function(vek_include_folder target folder)
  set(tree ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${tree})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${tree}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${tree})
endfunction()
