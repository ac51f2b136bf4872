# Installing VEK, and the Debian package: included by the top CMakeLists.txt
# once the programs are defined.
#
#   bin/vek                     the start command
#   libexec/vek/                tavrin and quilmar side by side, and the shell
#                               piece that picks the learner's data folder
#   share/vek/                  the sample material the data folder is seeded from
#   share/man/man1/vek.1.gz     the manual page
#   share/doc/vek/              README.md, the copyright and the changelog

include(GNUInstallDirs)
# Manual pages and changelogs are installed packed, as man and dpkg read them.
find_program(VEK_GZIP gzip REQUIRED)

set(VEK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vek)
set(VEK_SAMPLE_DIR ${CMAKE_INSTALL_DATADIR}/vek)

# The start command finds the prefix from its own place, so that
# `cmake --install --prefix` and a relocated tree work as well as /usr.
file(RELATIVE_PATH VEK_PREFIX_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix)
if(VEK_PREFIX_FROM_BIN STREQUAL "")
  set(VEK_PREFIX_FROM_BIN .)
endif()
configure_file(${PROJECT_SOURCE_DIR}/tools/vek.in ${PROJECT_BINARY_DIR}/start-command/vek @ONLY)

install(PROGRAMS ${PROJECT_BINARY_DIR}/start-command/vek DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs go in stripped (a tenth of their size), as a package takes them,
# unless the build asks to keep its symbols.
option(VEK_INSTALL_STRIPPED "Strip the programs on cmake --install" ON)
if(VEK_INSTALL_STRIPPED)
  install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()
install(TARGETS tavrin quilmar vek-tool RUNTIME DESTINATION ${VEK_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/tools/data-folder.sh DESTINATION ${VEK_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VEK_SAMPLE_DIR})
# The manual page names the samples where this install puts them: the prefix
# is known only when installing (`cmake --install --prefix`, cpack).
install(CODE "
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(VEK_SAMPLE_PATH [[${VEK_SAMPLE_DIR}]])
  if(NOT IS_ABSOLUTE \"\${VEK_SAMPLE_PATH}\")
    set(VEK_SAMPLE_PATH \"\${CMAKE_INSTALL_PREFIX}/\${VEK_SAMPLE_PATH}\")
  endif()
  configure_file([[${PROJECT_SOURCE_DIR}/man/vek.1.in]] [[${PROJECT_BINARY_DIR}/man/vek.1]] @ONLY)
  execute_process(COMMAND [[${VEK_GZIP}]] -9nc [[${PROJECT_BINARY_DIR}/man/vek.1]]
                  OUTPUT_FILE [[${PROJECT_BINARY_DIR}/man/vek.1.gz]] COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${PROJECT_BINARY_DIR}/man/vek.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Who answers for the package: Debian's own tools take DEBFULLNAME and DEBEMAIL.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(vek_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(vek_default_maintainer "VEK developers <vek@example.org>")
endif()
set(VEK_PACKAGE_MAINTAINER "${vek_default_maintainer}" CACHE STRING
    "The package's maintainer, as Name <address>")

# The documents Debian asks of every package: the copyright in its
# machine-readable form, and the changelog.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE vek_license)
string(REGEX REPLACE "\n+$" "" vek_license "${vek_license}")
string(REGEX REPLACE "\n\n" "\n.\n" vek_license "${vek_license}")
string(REPLACE "\n" "\n " vek_license "${vek_license}")
set(VEK_LICENSE_TEXT " ${vek_license}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/install/copyright.in
               ${PROJECT_BINARY_DIR}/package-documents/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/install/changelog.in
               ${PROJECT_BINARY_DIR}/package-documents/changelog @ONLY)
install(CODE "
  execute_process(COMMAND [[${VEK_GZIP}]] -9nc [[${PROJECT_BINARY_DIR}/package-documents/changelog]]
                  OUTPUT_FILE [[${PROJECT_BINARY_DIR}/package-documents/changelog.gz]]
                  COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/package-documents/copyright
              ${PROJECT_BINARY_DIR}/package-documents/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# README's uninstall recipe reads the list of installed files a `cmake --install`
# leaves. cpack (into a folder below _CPack_Packages) and the tests' own install
# (VEK_INSTALL_PURPOSE=tests) would replace it with their paths: theirs get a
# name of their own. This rule runs last, so only the list's name changes.
install(CODE [[
  if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
    set(CMAKE_INSTALL_COMPONENT package-staging)
  elseif("$ENV{VEK_INSTALL_PURPOSE}" STREQUAL "tests")
    set(CMAKE_INSTALL_COMPONENT tests)
  endif()
]])

# cpack -G DEB
set(CPACK_PACKAGE_NAME vek)
set(CPACK_PACKAGE_VENDOR "the VEK developers")
set(CPACK_PACKAGE_CONTACT "${VEK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French vocabulary drill for the terminal")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "VEK drills French vocabulary in units of 20 items, English to French or\n"
    "back, with accents typed as codes, rewards for right answers and a melody\n"
    "for a good score. It needs a terminal of at least 80 x 25 in a UTF-8 locale.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The programs' libraries come from dpkg-shlibdeps when it is there. Every
# library opened on use is recommended: without it the drill still runs and
# says what is missing (libasound: the melodies are silent; libzip, libsqlite3
# and libzstd: another trainer's package is not read; libespeak-ng: no speech).
# bash, which runs the start command, is essential to Debian and goes unnamed.
find_program(VEK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VEK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # vek-tool keeps the shared C++ runtime.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libncursesw6, libtinfo6, libstdc++6, libgcc-s1")
endif()
# As cmake/library_sonames.cmake found them.
list(JOIN VEK_OPTIONAL_PACKAGES ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
include(CPack)
