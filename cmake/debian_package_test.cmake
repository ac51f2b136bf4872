# cmake -P cmake/debian_package_test.cmake: the package names of known sonames.
include(${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)
set(cases
  "libzip.so.4=libzip4" "libzip.so.5=libzip5" "libsqlite3.so.0=libsqlite3-0"
  "libzstd.so.1=libzstd1" "libasound.so.2=libasound2" "libespeak-ng.so.1=libespeak-ng1"
  "libX11.so.6=libx11-6" "libplain.so=libplain")
set(failed 0)
foreach(case IN LISTS cases)
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 soname)
  list(GET parts 1 expected)
  vek_debian_package_of(${soname} package)
  if(NOT package STREQUAL expected)
    message(SEND_ERROR "${soname}: ${package}, not ${expected}")
    set(failed 1)
  endif()
endforeach()
if(NOT failed)
  message(STATUS "every soname named its package")
endif()
