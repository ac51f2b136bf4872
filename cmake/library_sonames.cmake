# The file names under which the libraries loaded on first use are opened: the
# soname of each as the build finds it, so that another major of a library is
# the one the build was made against. A library whose development files are
# absent here is simply missing at run time.
find_program(VEK_READELF NAMES ${CMAKE_READELF} readelf llvm-readelf)

function(vek_soname_of variable name)
  find_library(VEK_${variable}_DEVELOPMENT_LIBRARY NAMES ${name})
  set(soname "")
  set(found ${VEK_${variable}_DEVELOPMENT_LIBRARY})
  if(found AND found MATCHES "\\.so$" AND VEK_READELF)
    execute_process(COMMAND ${VEK_READELF} -d ${found} OUTPUT_VARIABLE dynamic ERROR_QUIET)
    if(dynamic MATCHES "Library soname: \\[([^]]+)\\]")
      set(soname ${CMAKE_MATCH_1})
    endif()
  endif()
  if(soname STREQUAL "")
    message(STATUS "lib${name}: not found, missing at run time")
  endif()
  set(${variable} ${soname} PARENT_SCOPE)
endfunction()

vek_soname_of(VEK_SOUND_SONAME asound)
vek_soname_of(VEK_ZIP_SONAME zip)
vek_soname_of(VEK_SQLITE_SONAME sqlite3)
vek_soname_of(VEK_ZSTD_SONAME zstd)
vek_soname_of(VEK_SPEECH_SONAME espeak-ng)

set(VEK_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/library_sonames.hpp.in
               ${VEK_GENERATED_INCLUDE_DIR}/library_sonames.hpp @ONLY)
