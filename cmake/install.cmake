# Installing VEK, and the Debian package: included by the top CMakeLists.txt
# once the programs are defined.
#
#   bin/vek                     the start command
#   libexec/vek/                tavrin and quilmar side by side, and the shell
#                               piece that picks the learner's data folder
#   share/vek/                  the sample material the data folder is seeded from
#   share/man/man1/vek.1        the manual page
#   share/doc/vek/              README.md and LICENSE

include(GNUInstallDirs)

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
")
install(FILES ${PROJECT_BINARY_DIR}/man/vek.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB
set(CPACK_PACKAGE_NAME vek)
set(CPACK_PACKAGE_VENDOR "the VEK developers")
set(CPACK_PACKAGE_CONTACT "the VEK developers <vek@localhost>")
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
# The programs' libraries come from dpkg-shlibdeps when it is there; bash runs
# the start command. libasound is opened only when a melody starts, and without
# it the drill runs silent, so it is recommended rather than required. libzip,
# libsqlite3 and libzstd are opened when a package of another trainer is read,
# so dpkg-shlibdeps does not see them.
find_program(VEK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VEK_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "bash, libzip4, libsqlite3-0, libzstd1")
else()
  # vek-tool keeps the shared C++ runtime.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "bash, libc6, libncursesw6, libtinfo6, libstdc++6, libgcc-s1, libzip4,
      libsqlite3-0, libzstd1")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2")
include(CPack)
