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

# Libraries: the testing kit's, and those of the machines this build makes
# (cmake/machines.cmake).
set(textwin_installed_targets textwin_testing)
textwin_machines_built(textwin_machines)
foreach(machine ${textwin_machines})
  list(APPEND textwin_installed_targets ${TEXTWIN_MACHINE_${machine}_INSTALL})
endforeach()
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
# Of the machines, every machine's but the tests' own (a DOS build of the
# user's compiles the installed DOS sources), and the hosted layer's glyphs.
set(textwin_machine_headers platform/hosted/cp437.h)
foreach(machine ${TEXTWIN_MACHINES})
  if(NOT TEXTWIN_MACHINE_${machine}_TESTS_ONLY)
    list(APPEND textwin_machine_headers ${TEXTWIN_MACHINE_${machine}_HEADERS})
  endif()
endforeach()
foreach(header ${textwin_machine_headers})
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
  ${PROJECT_SOURCE_DIR}/cmake/textwin_program.cmake ${PROJECT_SOURCE_DIR}/cmake/machines.cmake
  ${PROJECT_SOURCE_DIR}/cmake/textwin_testing.cmake
  ${PROJECT_SOURCE_DIR}/cmake/dos.cmake ${PROJECT_SOURCE_DIR}/cmake/dos_flags.cmake
  DESTINATION ${textwin_cmake_dir})

# pkg-config, for the terminal library; the prefix is found from the file's
# own place, so the installed tree may be moved.
if(terminal IN_LIST textwin_machines)
  file(RELATIVE_PATH textwin_pc_prefix /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/textwin.pc.in
    ${PROJECT_BINARY_DIR}/textwin.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/textwin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
