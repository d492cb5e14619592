# A Debian package of everything cmake --install puts in place, made with
#   cpack --config build/CPackConfig.cmake -G DEB -B build/package
# and checked with lintian. It installs in /usr.
if(NOT TEXTWIN_INSTALL)
  return()
endif()

# The files Debian asks of every package, in its documentation folder.
set(textwin_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/textwin)
set(textwin_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${textwin_changelog}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/package/changelog > ${textwin_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/package/changelog)
add_custom_target(textwin_changelog ALL DEPENDS ${textwin_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/copyright ${textwin_changelog}
  DESTINATION ${textwin_doc_dir})

set(CPACK_PACKAGE_NAME textwin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the textwin authors")
set(CPACK_PACKAGE_CONTACT "textwin authors <textwin@example.org>")
# The MIT licence; the Debian copyright file gives it, and the glyph set's own.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode window toolkit for the PC text screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "framed, shadowed, coloured windows for console programs\n\
textwin lets a C++ program open up to nine overlapping windows on the PC\n\
text screen, write in them, edit one-line fields and pause, and get back\n\
the screen beneath exactly. The same program builds for a terminal, for\n\
an emulated PC without a terminal, and for real-mode DOS as a .COM.\n\
This package holds the headers, the static libraries, the DOS machine's\n\
sources and toolchain file, the CMake and pkg-config files, and the\n\
tools twdialog (dialog boxes for shell scripts) and prompt, with their\n\
manual pages and twdialog's bash completion.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/textwin")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The terminal library links terminfo; a DOS build needs the system's
# compiler and binutils.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncurses-dev")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "g++, binutils, dosbox")
set(CPACK_GENERATOR DEB)
include(CPack)
