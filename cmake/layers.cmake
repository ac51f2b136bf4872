# The build holds the layers of the design. Only the programs' mains and the
# backends' own tests may link vek_backends (the real terminal, the sound card,
# sleeps and exec); every other target, screens and command line included,
# must not reach it. Checked when configuring, and by linking every library of
# the programs whole without the backends (vek_layer_check), so that a backend
# call from a screen is a link error even where no program calls that screen
# yet. The C library, which every program links, is held off the dialogue
# folders by a scan of their sources (cmake/layer_scan). The programs' target,
# which ./vek builds, waits for both.
set(VEK_BACKEND_USERS tavrin quilmar vek_backend_tests vek_realterm_tests
                      vek_layer_probe_with_backends melody_bench)

function(vek_targets_below directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    vek_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(vek_reaches target wanted result)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link STREQUAL wanted)
        set(${result} TRUE PARENT_SCOPE)
        return()
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# The static libraries a target links, directly or through others.
function(vek_libraries_of target result)
  set(pending ${target})
  set(seen)
  set(found)
  while(pending)
    list(POP_FRONT pending current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND found ${current})
    endif()
    foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(property STREQUAL "LINK_LIBRARIES" AND type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(links ${current} ${property})
      if(links)
        list(APPEND pending ${links})
      endif()
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Links every member of the libraries, not only those a main asks for, with
# what the libraries need themselves. The program is never run: left
# without debug information, it links in a third of the time.
function(vek_link_whole target libraries)
  target_link_options(${target} PRIVATE LINKER:-S LINKER:--whole-archive)
  foreach(library IN LISTS libraries)
    target_link_options(${target} PRIVATE $<TARGET_FILE:${library}>)
  endforeach()
  target_link_options(${target} PRIVATE LINKER:--no-whole-archive)
  target_link_libraries(${target} PRIVATE ${libraries})
endfunction()

function(vek_check_layers)
  vek_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|INTERFACE_LIBRARY)$"
       OR target STREQUAL "vek_backends" OR target IN_LIST VEK_BACKEND_USERS)
      continue()
    endif()
    vek_reaches(${target} vek_backends reaches)
    if(reaches)
      message(FATAL_ERROR "${target} links vek_backends: only ${VEK_BACKEND_USERS} may. "
                          "A screen reaches the terminal, sound, sleeps and exec through the Console.")
    endif()
  endforeach()

  # The libraries of the programs, backends aside.
  set(libraries)
  foreach(program IN ITEMS tavrin quilmar vek-tool)
    vek_libraries_of(${program} below)
    list(APPEND libraries ${below})
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  list(REMOVE_ITEM libraries vek_backends)

  add_executable(vek_layer_check ${PROJECT_SOURCE_DIR}/cmake/layer_check.cpp)
  vek_link_whole(vek_layer_check "${libraries}")
  # A failed link says what it means beneath the linker's words.
  set_target_properties(vek_layer_check PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/layers
    RULE_LAUNCH_LINK ${PROJECT_SOURCE_DIR}/cmake/layer_link)

  file(GLOB_RECURSE dialogue_sources CONFIGURE_DEPENDS
    LIST_DIRECTORIES false RELATIVE ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/drill/* ${PROJECT_SOURCE_DIR}/info/*
    ${PROJECT_SOURCE_DIR}/material/* ${PROJECT_SOURCE_DIR}/cli/*)
  list(FILTER dialogue_sources INCLUDE REGEX "\\.(cpp|hpp|h)$")
  list(TRANSFORM dialogue_sources PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE scanned)
  set(scan_stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/scanned)
  add_custom_command(OUTPUT ${scan_stamp}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/layer_scan ${PROJECT_SOURCE_DIR} ${scan_stamp}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/layer_scan ${scanned}
    COMMENT "Scanning the dialogue folders for calls beside the Console"
    VERBATIM)
  add_custom_target(vek_layer_scan ALL DEPENDS ${scan_stamp})
  add_dependencies(programs vek_layer_check vek_layer_scan)

  # The checks themselves are tested. A screen that makes a terminal of its
  # own fails the link check, with the backend's name; with the backends it
  # links, so that nothing but the layer fails it.
  if(TARGET vek_tests)
    set(probe_sources ${PROJECT_SOURCE_DIR}/cmake/layer_check.cpp
                      ${PROJECT_SOURCE_DIR}/cmake/layer_probe.cpp)
    add_executable(vek_layer_probe EXCLUDE_FROM_ALL ${probe_sources})
    vek_link_whole(vek_layer_probe "${libraries}")
    add_executable(vek_layer_probe_with_backends ${probe_sources})
    vek_link_whole(vek_layer_probe_with_backends "${libraries}")
    target_link_libraries(vek_layer_probe_with_backends PRIVATE vek_backends)
    foreach(probe IN ITEMS vek_layer_probe vek_layer_probe_with_backends)
      set_target_properties(${probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                ${CMAKE_CURRENT_BINARY_DIR}/layers)
    endforeach()
    add_dependencies(vek_tests vek_layer_probe_with_backends)
    # The linkers word a missing symbol each their own way; its name is the same.
    add_test(NAME LayerCheck.AScreenCallingABackendFailsToLink
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target vek_layer_probe)
    set_tests_properties(LayerCheck.AScreenCallingABackendFailsToLink PROPERTIES
      PASS_REGULAR_EXPRESSION "vek::NcursesTerminal::NcursesTerminal\\(\\)"
      RESOURCE_LOCK vek_build_tree)

    add_test(NAME LayerCheck.AScreenCallingTheSystemFailsTheScan
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/layer_scan ${PROJECT_SOURCE_DIR}
                     ${CMAKE_CURRENT_BINARY_DIR}/layers/probe-scanned
                     ${PROJECT_SOURCE_DIR}/cmake/layer_scan_probe.cpp)
    set_tests_properties(LayerCheck.AScreenCallingTheSystemFailsTheScan PROPERTIES
      PASS_REGULAR_EXPRESSION "probe\\.cpp:6: #include <alsa/asoundlib\\.h>.*:7: #include <ncurses\\.h>.*:8: #include <thread>.*:9: #include <unistd\\.h>.*:10: #include <dlfcn\\.h>.*:16: calls usleep.*:17: calls execlp.*:18: calls fork.*:19: calls system.*:20: calls dlopen.*:21: calls time.*:22: calls clock_gettime.*:23: uses std::chrono::system_clock.*:24: uses std::cout.*:25: uses std::cerr.*:26: calls printf.*:27: calls fprintf.*allow-list"
      FAIL_REGULAR_EXPRESSION "probe\\.cpp:(2[89]|3[0-9]):")

    # console/ includes nothing of ours, material/ only console/.
    set(layers console material)
    set(names Console Material)
    foreach(layer name IN ZIP_LISTS layers names)
      set(probe vek_include_probe_${layer})
      add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/include_probe.cpp)
      target_link_libraries(${probe} PRIVATE vek_${layer})
      target_compile_definitions(${probe} PRIVATE VEK_INCLUDE_PROBE="drill/main.cpp")
      add_test(NAME LayerCheck.The${name}LibrarySeesNoFolderAboveIt
               COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
      set_tests_properties(LayerCheck.The${name}LibrarySeesNoFolderAboveIt PROPERTIES
        PASS_REGULAR_EXPRESSION "drill/main\\.cpp.*(No such file|not found)"
        RESOURCE_LOCK vek_build_tree)
    endforeach()
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vek_check_layers)
