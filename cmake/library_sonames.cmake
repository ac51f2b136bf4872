# The file names under which the libraries loaded on first use are opened: the
# soname of each as the build finds it, so that another major of a library is
# the one the build was made against. A library whose development files are
# absent here is simply missing at run time.
find_program(VEK_READELF NAMES ${CMAKE_READELF} readelf llvm-readelf)

include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)

# VEK_<ID>_SONAME, and VEK_<ID>_PACKAGE: the Debian package to install for it,
# or, when the build did not find it, the development package it lacked.
function(vek_find_optional_library id name development)
  find_library(VEK_${id}_DEVELOPMENT_LIBRARY NAMES ${name})
  set(soname "")
  set(found ${VEK_${id}_DEVELOPMENT_LIBRARY})
  if(found AND found MATCHES "\\.so$" AND VEK_READELF)
    execute_process(COMMAND ${VEK_READELF} -d ${found} OUTPUT_VARIABLE dynamic ERROR_QUIET)
    if(dynamic MATCHES "Library soname: \\[([^]]+)\\]")
      set(soname ${CMAKE_MATCH_1})
    endif()
  endif()
  if(soname STREQUAL "")
    message(STATUS "lib${name}: not found, missing at run time (${development})")
    set(package ${development})
  else()
    vek_debian_package_of(${soname} package)
  endif()
  set(VEK_${id}_SONAME ${soname} PARENT_SCOPE)
  set(VEK_${id}_PACKAGE ${package} PARENT_SCOPE)
endfunction()

vek_find_optional_library(SOUND asound libasound2-dev)
vek_find_optional_library(ZIP zip libzip-dev)
vek_find_optional_library(SQLITE sqlite3 libsqlite3-dev)
vek_find_optional_library(ZSTD zstd libzstd-dev)
vek_find_optional_library(SPEECH espeak-ng libespeak-ng-dev)

# The packages of those found, which the Debian package recommends.
set(VEK_OPTIONAL_PACKAGES)
foreach(id IN ITEMS SOUND ZIP SQLITE ZSTD SPEECH)
  if(NOT VEK_${id}_SONAME STREQUAL "")
    list(APPEND VEK_OPTIONAL_PACKAGES ${VEK_${id}_PACKAGE})
  endif()
endforeach()

set(VEK_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/library_sonames.hpp.in
               ${VEK_GENERATED_INCLUDE_DIR}/library_sonames.hpp @ONLY)
