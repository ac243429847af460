# What `cmake --install` (and `make install`) puts in place, and the Debian
# package that `make package` builds from the same rules. The program carries
# its translations and icon inside; beside it goes only the web-engine
# plug-in.
include(GNUInstallDirs)

# The program brings no libraries of its own: no search path is left in it.
set_target_properties(quorlex PROPERTIES INSTALL_RPATH "")
install(TARGETS quorlex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The plug-in goes to a folder of the program's own in the library folder
# (lib/x86_64-linux-gnu under /usr on Debian, lib elsewhere). The program
# looks for it by the way from its own folder to that one, so the two agree
# whatever prefix the install is given.
set(QUORLEX_PLUGIN_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/quorlex)
if(QUORLEX_WEBENGINE)
  set_target_properties(quorlexwebengine PROPERTIES INSTALL_RPATH "")
  install(TARGETS quorlexwebengine LIBRARY DESTINATION ${QUORLEX_PLUGIN_INSTALL_DIR})
endif()
file(RELATIVE_PATH QUORLEX_PLUGIN_DIR_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBDIR}/quorlex)
set_property(SOURCE src/app/desktop/htmlviewers.cpp DIRECTORY src/app APPEND PROPERTY
  COMPILE_DEFINITIONS QUORLEX_PLUGIN_DIR="${QUORLEX_PLUGIN_DIR_FROM_PROGRAM}")
install(FILES resources/desktop/${QUORLEX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${QUORLEX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/quorlex.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${QUORLEX_APP_ID}.svg)

# Manual pages are installed compressed, as Debian ships them; -n keeps the
# archive free of a time stamp, so that rebuilds give the same bytes.
find_program(QUORLEX_GZIP gzip REQUIRED)
set(QUORLEX_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/man/quorlex.1)
add_custom_command(OUTPUT ${QUORLEX_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/resources/man/quorlex.1 ${QUORLEX_MAN_PAGE}
  COMMAND ${QUORLEX_GZIP} -9nf ${QUORLEX_MAN_PAGE}
  DEPENDS resources/man/quorlex.1
  VERBATIM)
add_custom_target(quorlex_man ALL DEPENDS ${QUORLEX_MAN_PAGE}.gz)
install(FILES ${QUORLEX_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Bash completes the options, paper names and folders from a script of its
# own; the bash-completion package finds it here by the command's name.
install(FILES resources/completion/quorlex.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME quorlex)

# The copyright file and the change log go where Debian keeps a package's
# documents, the change log compressed as the manual page is.
set(QUORLEX_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${QUORLEX_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md ${QUORLEX_CHANGELOG}
  COMMAND ${QUORLEX_GZIP} -9nf ${QUORLEX_CHANGELOG}
  DEPENDS CHANGELOG.md
  VERBATIM)
add_custom_target(quorlex_changelog ALL DEPENDS ${QUORLEX_CHANGELOG}.gz)
install(FILES resources/doc/copyright ${QUORLEX_CHANGELOG}.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorlex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorlex)
set(CPACK_PACKAGE_VENDOR "The Quorlex developers")
set(CPACK_PACKAGE_CONTACT "The Quorlex developers <developers@quorlex.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://quorlex.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show and print a folder's contents as a hierarchical list")
set(CPACK_PACKAGE_DESCRIPTION [[Quorlex shows what a folder holds as a hierarchical list with the
columns Name, Date Modified, Size and Kind, and prints that list on pages
it lays out itself. It tells which application version created
Illustrator and InDesign documents, and speaks English and Japanese.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# dpkg-shlibdeps names the libraries the program and the web-engine plug-in
# link (the plug-in's bring the engine's helper process and data with them).
# What Qt loads at run time it cannot see, so that is named here: the file
# types behind the Kind column. The SVG plug-ins that draw the icon and the
# print pictures come in libqt6svg6, which the program links, so
# dpkg-shlibdeps names it already, with its version; named here as well, it
# would stand twice in Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, qt6-translations-l10n, adwaita-icon-theme, hicolor-icon-theme, fonts-noto-cjk, xdg-utils")
include(CPack)
