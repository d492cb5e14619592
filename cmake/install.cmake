# What `cmake --install <build> --prefix <P>` gives a user's own programs:
#   include/textwin/           the headers, laid out as in this tree
#   <libdir>/                  libtextwin_terminal.a, libtextwin_emulated.a,
#                              libtextwin_testing.a (the testing kit), and
#                              textwin/ the headless start's object
#   <libdir>/pkgconfig/        textwin.pc: the terminal library
#   share/textwin/             what a DOS build compiles: the toolkit's and
#                              the DOS machine's sources, the linker script
#   share/textwin/cmake/       the CMake package (find_package(textwin CONFIG):
#                              textwin::terminal, textwin::emulated,
#                              textwin::headless, textwin::testing,
#                              textwin_add_program, textwin_host_main) and
#                              the DOS toolchain file, dos.cmake
#   bin/                       the tools, stripped
# On by default when this is the top-level project.
option(TEXTWIN_INSTALL "Install rules for the libraries, headers, DOS sources and tools"
  ${PROJECT_IS_TOP_LEVEL})

# textwin_install_tools(<target>...): installs the programs in bin, stripped.
function(textwin_install_tools)
  if(NOT TEXTWIN_INSTALL)
    return()
  endif()
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(tool ${ARGN})
    install(CODE "execute_process(COMMAND ${CMAKE_STRIP}
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${tool}>\"
      COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
endfunction()

if(NOT TEXTWIN_INSTALL)
  return()
endif()

set(textwin_cmake_dir ${CMAKE_INSTALL_DATADIR}/textwin/cmake)

# Libraries; a library added later joins this list.
set(textwin_installed_targets textwin_emulated textwin_headless textwin_testing)
if(TEXTWIN_TERMINAL)
  list(APPEND textwin_installed_targets textwin_terminal)
endif()
install(TARGETS ${textwin_installed_targets} EXPORT textwinTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/textwin)
install(EXPORT textwinTargets NAMESPACE textwin:: DESTINATION ${textwin_cmake_dir})

# Headers: the toolkit's, and those of the machines that hosts may include.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/textwin DESTINATION ${TEXTWIN_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
# The testing kit's header joins the toolkit's, as <textwin/testing.h>.
install(FILES ${PROJECT_SOURCE_DIR}/testing/textwin/testing.h
  DESTINATION ${TEXTWIN_INSTALL_INCLUDEDIR}/textwin)
foreach(header platform/terminal/terminal.h platform/emulated/emulated_pc.h
               platform/hosted/cp437.h platform/emulated/glyph_table.h platform/dos/dos.h
               platform/dos/files.h)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${TEXTWIN_INSTALL_INCLUDEDIR}/${folder})
endforeach()

# The DOS machine, as sources: a DOS build compiles them with its own
# toolchain. The toolchain file finds them beside itself.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/textwin DESTINATION ${CMAKE_INSTALL_DATADIR}/textwin
  FILES_MATCHING PATTERN "*.cpp")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/dos DESTINATION ${CMAKE_INSTALL_DATADIR}/textwin/platform
  PATTERN "CMakeLists.txt" EXCLUDE)

# The CMake package.
include(CMakePackageConfigHelpers)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/textwinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/textwinConfig.cmake
  INSTALL_DESTINATION ${textwin_cmake_dir}
  PATH_VARS TEXTWIN_INSTALL_INCLUDEDIR)
# 0.x: a minor version may change the calls. The DOS build, whose pointers
# are of another size, uses the same package.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/textwinConfigVersion.cmake
  COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/textwinConfig.cmake
  ${PROJECT_BINARY_DIR}/textwinConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/textwin_program.cmake ${PROJECT_SOURCE_DIR}/cmake/textwin_testing.cmake
  ${PROJECT_SOURCE_DIR}/cmake/dos.cmake ${PROJECT_SOURCE_DIR}/cmake/dos_flags.cmake
  DESTINATION ${textwin_cmake_dir})

# pkg-config, for the terminal library; the prefix is found from the file's
# own place, so the installed tree may be moved.
if(TEXTWIN_TERMINAL)
  file(RELATIVE_PATH textwin_pc_prefix /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/textwin.pc.in
    ${PROJECT_BINARY_DIR}/textwin.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/textwin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
