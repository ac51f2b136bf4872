# The name Debian gives the package of a shared library, from its soname:
# libzip.so.4 is in libzip4, libsqlite3.so.0 in libsqlite3-0 (a digit at the
# end of the name keeps apart from the version), libX11.so.6 in libx11-6.
function(vek_debian_package_of soname result)
  string(FIND "${soname}" ".so" at)
  if(at LESS 0)
    set(${result} "${soname}" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${soname}" 0 ${at} stem)
  math(EXPR after "${at} + 3")
  string(SUBSTRING "${soname}" ${after} -1 version)
  string(REGEX REPLACE "^\\." "" version "${version}")
  string(TOLOWER "${stem}" package)
  if(NOT version STREQUAL "" AND package MATCHES "[0-9]$")
    string(APPEND package "-")
  endif()
  set(${result} "${package}${version}" PARENT_SCOPE)
endfunction()
