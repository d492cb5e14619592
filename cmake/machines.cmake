# The machines textwin runs on, one line each: the one list that the build
# (which folders it adds), textwin_add_program (how a program is made for
# each), the install rules (what users' own programs get) and the tests
# read. textwin/pc/pc.h names the same machines; docs/machines.md says how
# to add one.
#
# textwin_machine(<name> FOLDER <folder> [PROGRAM <target>] [TOOLCHAIN <variable>]
#                 [OPTION <variable>] [NEEDS <folder>...] [HOSTS <folder>...]
#                 [INSTALL <target>...] [HEADERS <header>...] [TESTS_ONLY])
#   FOLDER      the machine's own folder, added when the machine is built.
#   PROGRAM     what a program for the machine links; a machine without one
#               makes its programs in a function _textwin_program_<name>
#               (<name> <source>...) of its folder or of textwin_program.cmake.
#   TOOLCHAIN   built only by a toolchain that sets <variable>, and then
#               alone: NEEDS are the folders added before its own, HOSTS
#               those of the programs and tests built for it after.
#   OPTION      in an ordinary build, built while the option <variable> is ON.
#   INSTALL     its libraries, installed and exported for users' programs.
#   HEADERS     its headers that hosts may include, installed.
#   TESTS_ONLY  a machine of this tree's tests: built with them, never
#               installed, never the default.
# The default machine of textwin_add_program is the first in the list that a
# program can be made for and that is not TESTS_ONLY.
macro(textwin_machine name)
  cmake_parse_arguments(_machine "TESTS_ONLY" "FOLDER;PROGRAM;TOOLCHAIN;OPTION"
    "NEEDS;HOSTS;INSTALL;HEADERS" ${ARGN})
  list(APPEND TEXTWIN_MACHINES ${name})
  foreach(_field FOLDER PROGRAM TOOLCHAIN OPTION NEEDS HOSTS INSTALL HEADERS TESTS_ONLY)
    set(TEXTWIN_MACHINE_${name}_${_field} ${_machine_${_field}})
  endforeach()
endmacro()

set(TEXTWIN_MACHINES "")
textwin_machine(terminal FOLDER platform/terminal PROGRAM textwin::terminal
  OPTION TEXTWIN_TERMINAL INSTALL textwin_terminal HEADERS platform/terminal/terminal.h)
textwin_machine(emulated FOLDER platform/emulated PROGRAM textwin::headless
  INSTALL textwin_emulated textwin_headless
  HEADERS platform/emulated/emulated_pc.h platform/emulated/glyph_table.h)
textwin_machine(browser FOLDER platform/browser TOOLCHAIN EMSCRIPTEN
  NEEDS glyphs platform/emulated platform/hosted HOSTS examples tests/browser)
textwin_machine(dos FOLDER platform/dos TOOLCHAIN TEXTWIN_DOS
  HOSTS examples tools tests/dos pictures bench/dos
  HEADERS platform/dos/dos.h platform/dos/files.h platform/dos/overlay.h)
textwin_machine(toy FOLDER tests/machines/toy PROGRAM textwin_toy TESTS_ONLY)

# The machine whose toolchain makes this build, if any.
set(TEXTWIN_TOOLCHAIN_MACHINE "")
foreach(_machine ${TEXTWIN_MACHINES})
  set(_toolchain "${TEXTWIN_MACHINE_${_machine}_TOOLCHAIN}")
  if(_toolchain AND "${${_toolchain}}")
    set(TEXTWIN_TOOLCHAIN_MACHINE ${_machine})
  endif()
endforeach()

# textwin_machines_built(<out> [TESTS]): the machines this build makes, in
# the list's order; with TESTS, those of the tests too.
function(textwin_machines_built out)
  if(TEXTWIN_TOOLCHAIN_MACHINE)
    set(${out} ${TEXTWIN_TOOLCHAIN_MACHINE} PARENT_SCOPE)
    return()
  endif()
  set(built "")
  foreach(machine ${TEXTWIN_MACHINES})
    set(option "${TEXTWIN_MACHINE_${machine}_OPTION}")
    if(TEXTWIN_MACHINE_${machine}_TOOLCHAIN OR (option AND NOT "${${option}}"))
      continue()
    endif()
    if(TEXTWIN_MACHINE_${machine}_TESTS_ONLY AND NOT "TESTS" IN_LIST ARGN)
      continue()
    endif()
    list(APPEND built ${machine})
  endforeach()
  set(${out} ${built} PARENT_SCOPE)
endfunction()

# textwin_machine_built(<out> <machine>): whether this build makes it.
function(textwin_machine_built out machine)
  textwin_machines_built(built TESTS)
  if(machine IN_LIST built)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
