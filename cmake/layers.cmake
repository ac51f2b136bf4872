# The build holds the layers of the design. Only the programs' mains and the
# backends' own tests may link vek_backends (the real terminal, the sound card,
# sleeps and exec); every other target, screens and command line included,
# must not reach it. Checked when configuring, and by linking every library
# whole without the backends (vek_layer_check), so that a backend call from a
# screen is a link error even where no program calls that screen yet.
set(VEK_BACKEND_USERS tavrin quilmar vek_backend_tests vek_realterm_tests)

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

function(vek_check_layers)
  vek_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(libraries)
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
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libraries ${target})
    endif()
  endforeach()

  add_executable(vek_layer_check ${PROJECT_SOURCE_DIR}/cmake/layer_check.cpp)
  target_link_options(vek_layer_check PRIVATE LINKER:--whole-archive)
  foreach(library IN LISTS libraries)
    target_link_options(vek_layer_check PRIVATE $<TARGET_FILE:${library}>)
  endforeach()
  target_link_options(vek_layer_check PRIVATE LINKER:--no-whole-archive)
  target_link_libraries(vek_layer_check PRIVATE ${libraries})
  set_target_properties(vek_layer_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                   ${CMAKE_CURRENT_BINARY_DIR}/layers)

  # The check itself is tested: a screen that makes a terminal of its own
  # does not link against the same libraries.
  if(TARGET vek_tests)
    add_library(vek_layer_probe OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/layer_probe.cpp)
    target_link_libraries(vek_layer_probe PRIVATE vek_console)
    set(archives)
    foreach(library IN LISTS libraries)
      list(APPEND archives $<TARGET_FILE:${library}>)
    endforeach()
    add_test(NAME LayerCheck.AScreenCallingABackendFailsToLink
             COMMAND ${CMAKE_CXX_COMPILER} $<TARGET_OBJECTS:vek_layer_probe>
                     -Wl,--whole-archive ${archives} -Wl,--no-whole-archive
                     -o ${CMAKE_CURRENT_BINARY_DIR}/layers/probe)
    set_tests_properties(LayerCheck.AScreenCallingABackendFailsToLink PROPERTIES
      PASS_REGULAR_EXPRESSION "undefined reference to `vek::NcursesTerminal::NcursesTerminal")
    add_dependencies(vek_tests vek_layer_probe)
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vek_check_layers)
