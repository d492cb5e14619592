# textwin_add_program(<name> [MACHINE <machine>] <source>...)
#
# Makes <name> from a host's sources, written against <textwin/textwin.h>,
# for one machine; the same sources build for each:
#   terminal  an executable on the terminal front end (textwin::terminal)
#   emulated  an executable on the emulated PC with no terminal: standard
#             input is its keyboard, its screens go to standard error
#             (textwin::headless)
#   dos       <name>.com, a real-mode DOS program; only in a build with the
#             DOS toolchain (cmake --toolchain <textwin>/cmake/dos.cmake),
#             where it is the only machine. DOS wants a name of at most
#             eight characters.
# Without MACHINE, the machine of the build: dos with the DOS toolchain,
# else TEXTWIN_MACHINE when set, else terminal when the front end is there,
# else emulated. Each machine is one function below,
# _textwin_program_<machine>(<name> <source>...).
# Works in this tree, from a parent project that added it, and from an
# installed package (find_package(textwin)).

function(textwin_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MACHINE" "")
  set(machine ${arg_MACHINE})
  if(NOT machine)
    _textwin_build_machine(machine)
  endif()
  if(NOT COMMAND _textwin_program_${machine})
    message(FATAL_ERROR "textwin_add_program(${name}): no machine '${machine}' "
      "(terminal, emulated, dos)")
  endif()
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "textwin_add_program(${name}): no sources")
  endif()
  cmake_language(CALL _textwin_program_${machine} ${name} ${arg_UNPARSED_ARGUMENTS})
endfunction()

function(_textwin_build_machine out)
  if(TEXTWIN_DOS)
    set(${out} dos PARENT_SCOPE)
  elseif(TEXTWIN_MACHINE)
    set(${out} ${TEXTWIN_MACHINE} PARENT_SCOPE)
  elseif(TARGET textwin::terminal)
    set(${out} terminal PARENT_SCOPE)
  else()
    set(${out} emulated PARENT_SCOPE)
  endif()
endfunction()

function(_textwin_program_terminal name)
  if(TEXTWIN_DOS OR NOT TARGET textwin::terminal)
    message(FATAL_ERROR "textwin_add_program(${name}): no terminal front end in this build")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE textwin::terminal)
endfunction()

function(_textwin_program_emulated name)
  if(TEXTWIN_DOS)
    message(FATAL_ERROR "textwin_add_program(${name}): no emulated PC in a DOS build")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE textwin::headless)
endfunction()

# The toolkit and the DOS machine are compiled in the DOS build itself, from
# the sources this tree (or the installed package) holds: textwin_core and
# textwin_dos, made once. ld links an ELF image laid out by the linker
# script; objcopy writes the .COM, its flat image, beside the .elf and its map.
function(_textwin_program_dos name)
  if(NOT TEXTWIN_DOS)
    message(FATAL_ERROR "textwin_add_program(${name}): a .COM needs the DOS toolchain "
      "(cmake --toolchain <textwin>/cmake/dos.cmake)")
  endif()
  if(NOT TARGET textwin_dos)
    _textwin_dos_machine()
  endif()
  add_executable(${name} ${ARGN} $<TARGET_OBJECTS:textwin_core> $<TARGET_OBJECTS:textwin_dos>)
  target_include_directories(${name} PRIVATE
    $<TARGET_PROPERTY:textwin_dos,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_features(${name} PRIVATE cxx_std_20)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${TEXTWIN_DOS_ROOT}/platform/dos/com.ld)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${TEXTWIN_DOS_OBJCOPY} -O binary $<TARGET_FILE:${name}>
            ${CMAKE_CURRENT_BINARY_DIR}/${name}.com
    BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/${name}.com
    VERBATIM)
endfunction()

# The installed package's toolkit and DOS machine sources (next to the
# toolchain file), as object libraries; the headers are in
# TEXTWIN_INCLUDE_DIR, which the package sets.
function(_textwin_dos_machine)
  file(GLOB_RECURSE core CONFIGURE_DEPENDS ${TEXTWIN_DOS_ROOT}/textwin/*.cpp)
  file(GLOB dos CONFIGURE_DEPENDS ${TEXTWIN_DOS_ROOT}/platform/dos/*.cpp)
  add_library(textwin_core OBJECT ${core})
  add_library(textwin_dos OBJECT ${dos})
  foreach(library textwin_core textwin_dos)
    target_include_directories(${library} PUBLIC ${TEXTWIN_INCLUDE_DIR})
    target_compile_features(${library} PUBLIC cxx_std_20)
  endforeach()
endfunction()
