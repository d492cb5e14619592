# textwin_add_program(<name> [MACHINE <machine>] [DOS_MODEL tiny|small] <source>...)
#
# Makes <name> from a host's sources, written against <textwin/textwin.h>,
# for one of the machines of cmake/machines.cmake; the same sources build
# for each:
#   terminal  an executable on the terminal front end (textwin::terminal)
#   emulated  an executable on the emulated PC with no terminal: standard
#             input is its keyboard, its screens go to standard error
#             (textwin::headless)
#   dos       <name>.com, a real-mode DOS program; only in a build with the
#             DOS toolchain (cmake --toolchain <textwin>/cmake/dos.cmake),
#             where it is the only machine. DOS wants a name of at most
#             eight characters. DOS_MODEL (the other machines ignore it):
#             tiny, the default, one 64 KiB segment for everything; small,
#             for a program that outgrows it, the code in one segment and
#             the data and stack in another (docs/dos.md).
#   browser   a web page, <name>/index.html with its .js and .wasm; only in
#             a build with emscripten (emcmake cmake, or the browser preset),
#             where it is the only machine. In this tree only.
# Without MACHINE, the build's default: the machine of its toolchain, else
# TEXTWIN_MACHINE when set, else the first in the list that is there (the
# terminal when the front end is built, else the emulated PC). A machine
# with a PROGRAM target gets an executable linked with it; the others make
# their programs in _textwin_program_<machine>(<name> <source>...).
# Works in this tree, from a parent project that added it, and from an
# installed package (find_package(textwin)).
include(${CMAKE_CURRENT_LIST_DIR}/machines.cmake)
# A project that added this tree with add_subdirectory sees none of the
# list's variables, which belong to the tree's folder: textwin_add_program
# reads the list again where it is called from there.
set_property(GLOBAL PROPERTY TEXTWIN_MACHINES_FILE ${CMAKE_CURRENT_LIST_DIR}/machines.cmake)

function(textwin_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MACHINE;DOS_MODEL" "")
  if(NOT TEXTWIN_MACHINES)
    get_property(machines_file GLOBAL PROPERTY TEXTWIN_MACHINES_FILE)
    include(${machines_file})
  endif()
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "textwin_add_program(${name}): no sources")
  endif()
  set(machine ${arg_MACHINE})
  if(NOT machine)
    _textwin_default_machine(machine)
  endif()
  if(NOT machine IN_LIST TEXTWIN_MACHINES)
    string(REPLACE ";" ", " machines "${TEXTWIN_MACHINES}")
    message(FATAL_ERROR "textwin_add_program(${name}): no machine '${machine}' (${machines})")
  endif()
  set(toolchain "${TEXTWIN_MACHINE_${machine}_TOOLCHAIN}")
  if(toolchain AND NOT "${${toolchain}}")
    message(FATAL_ERROR "textwin_add_program(${name}): the ${machine} machine needs its own "
      "toolchain build (${toolchain})")
  endif()
  if(TEXTWIN_TOOLCHAIN_MACHINE AND NOT machine STREQUAL TEXTWIN_TOOLCHAIN_MACHINE)
    message(FATAL_ERROR "textwin_add_program(${name}): a ${TEXTWIN_TOOLCHAIN_MACHINE} build "
      "makes no programs for the ${machine} machine")
  endif()
  if(NOT arg_DOS_MODEL)
    set(arg_DOS_MODEL tiny)
  elseif(NOT arg_DOS_MODEL MATCHES "^(tiny|small)$")
    message(FATAL_ERROR "textwin_add_program(${name}): no DOS model '${arg_DOS_MODEL}' "
      "(tiny, small)")
  endif()
  if(machine STREQUAL "dos")
    _textwin_program_dos(${name} ${arg_DOS_MODEL} ${arg_UNPARSED_ARGUMENTS})
    return()
  endif()
  if(COMMAND _textwin_program_${machine})
    cmake_language(CALL _textwin_program_${machine} ${name} ${arg_UNPARSED_ARGUMENTS})
    return()
  endif()
  set(program ${TEXTWIN_MACHINE_${machine}_PROGRAM})
  if(NOT TARGET "${program}")
    message(FATAL_ERROR "textwin_add_program(${name}): no ${machine} machine in this build")
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${program})
endfunction()

function(_textwin_default_machine out)
  if(TEXTWIN_TOOLCHAIN_MACHINE)
    set(${out} ${TEXTWIN_TOOLCHAIN_MACHINE} PARENT_SCOPE)
    return()
  endif()
  if(TEXTWIN_MACHINE)
    set(${out} ${TEXTWIN_MACHINE} PARENT_SCOPE)
    return()
  endif()
  foreach(machine ${TEXTWIN_MACHINES})
    if(NOT TEXTWIN_MACHINE_${machine}_TESTS_ONLY AND TARGET "${TEXTWIN_MACHINE_${machine}_PROGRAM}")
      set(${out} ${machine} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "textwin_add_program: no machine to make programs for in this build")
endfunction()

# platform/browser/CMakeLists.txt makes the page (textwin_browser_page).
function(_textwin_program_browser name)
  textwin_browser_page(${name} ${ARGN})
endfunction()

# The toolkit and the DOS machine are compiled in the DOS build itself, from
# the sources this tree (or the installed package) holds: textwin_core and
# textwin_dos, made once. ld links an ELF image laid out by the model's
# linker script (com.ld, small.ld); objcopy writes the .COM, the image from
# its first byte on (flat, or headed MZ), beside the .elf and its map.
function(_textwin_program_dos name model)
  if(NOT TARGET textwin_dos)
    _textwin_dos_machine()
  endif()
  add_executable(${name} ${ARGN} $<TARGET_OBJECTS:textwin_core> $<TARGET_OBJECTS:textwin_dos>)
  target_include_directories(${name} PRIVATE
    $<TARGET_PROPERTY:textwin_dos,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_features(${name} PRIVATE cxx_std_20)
  set(script ${TEXTWIN_DOS_ROOT}/platform/dos/com.ld)
  if(model STREQUAL "small")
    set(script ${TEXTWIN_DOS_ROOT}/platform/dos/small.ld)
    # The data's offsets are those of its own segment, which ld would take
    # for an overlap with the code's; the script places every byte itself.
    target_link_options(${name} PRIVATE --no-check-sections)
  endif()
  # The script is a property, which textwin_dos_overlays replaces.
  set_target_properties(${name} PROPERTIES TEXTWIN_DOS_MODEL ${model}
    TEXTWIN_DOS_LINKER_SCRIPT ${script} LINK_DEPENDS ${script})
  target_link_options(${name} PRIVATE -T$<TARGET_PROPERTY:${name},TEXTWIN_DOS_LINKER_SCRIPT>)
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

# textwin_dos_overlays(<program> ROOM <bytes> OVERLAY <name> <source>...
#                     [OVERLAY <name> <source>...]...)
#
# For a small-model DOS program whose code outgrows its segment: the code
# of each OVERLAY's sources (some of the program's own, named by file name)
# is kept in the image beyond the code segment and runs in one room of it,
# ROOM bytes after the resident code, one overlay at a time. The program
# loads an overlay into the room before it calls into it
# (textwin::dos::LoadOverlay, <platform/dos/overlay.h>, with the linker's
# __load_start_overlay_<name> and __load_stop_overlay_<name>). The link
# fails where resident code or another overlay calls into an overlay, and
# where an overlay is larger than the room; an overlay's data stays in the
# data segment. Other builds than DOS pass this over.
function(textwin_dos_overlays program)
  if(NOT TEXTWIN_DOS)
    return()
  endif()
  get_target_property(model ${program} TEXTWIN_DOS_MODEL)
  if(NOT model STREQUAL "small")
    message(FATAL_ERROR "textwin_dos_overlays(${program}): overlays need DOS_MODEL small")
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOM" "")
  if(NOT arg_ROOM MATCHES "^[0-9]+$")
    message(FATAL_ERROR "textwin_dos_overlays(${program}): ROOM <bytes> is needed")
  endif()
  set(name "")
  set(names "")
  set(excluded "")
  set(overlay_sources "")
  foreach(word ${arg_UNPARSED_ARGUMENTS})
    if(word STREQUAL "OVERLAY")
      set(name "")
      set(expect_name ON)
    elseif(expect_name)
      set(name ${word})
      list(APPEND names ${name})
      set(expect_name OFF)
    elseif(name STREQUAL "")
      message(FATAL_ERROR "textwin_dos_overlays(${program}): ${word} is in no OVERLAY")
    else()
      get_filename_component(file ${word} NAME)
      set(object "*/${file}${CMAKE_CXX_OUTPUT_EXTENSION}")
      string(APPEND inputs_${name} " ${object}(.text .text.*)")
      string(APPEND excluded " ${object}")
      list(APPEND overlay_sources ${file})
    endif()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "textwin_dos_overlays(${program}): no OVERLAY")
  endif()
  set(sections "")
  set(checks "")
  foreach(name ${names})
    string(APPEND sections "    .overlay_${name} {${inputs_${name}} }\n")
    string(APPEND checks "ASSERT(SIZEOF(.overlay_${name}) <= ${arg_ROOM}, "
      "\"overlay ${name} is larger than its room of ${arg_ROOM} bytes\")\n"
      "NOCROSSREFS_TO(.overlay_${name} .text)\n")
  endforeach()
  list(GET names -1 last)
  file(READ ${TEXTWIN_DOS_ROOT}/platform/dos/small.ld script)
  set(resident "    *(.text .text.*)\n")
  set(resident_kept
    "    *(EXCLUDE_FILE(${excluded}) .text EXCLUDE_FILE(${excluded}) .text.*)\n")
  set(plain "  __code_end = .; __stored_code_end = .;\n")
  set(overlaid "  __overlay_room = ALIGN(., 16);
  OVERLAY __overlay_room : NOCROSSREFS AT(__overlay_room + ${arg_ROOM}) {
${sections}  }
  __code_end = __overlay_room + ${arg_ROOM};
  __stored_code_end = __load_stop_overlay_${last};\n")
  foreach(part resident plain)
    string(FIND "${script}" "${${part}}" at)
    if(at LESS 0)
      message(FATAL_ERROR "textwin_dos_overlays: small.ld has no line '${${part}}'")
    endif()
  endforeach()
  string(REPLACE "${resident}" "${resident_kept}" script "${script}")
  string(REPLACE "${plain}" "${overlaid}" script "${script}")
  string(APPEND script "\n/* The overlays (textwin_dos_overlays). */\n${checks}")
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${program}.ld)
  file(CONFIGURE OUTPUT ${generated} CONTENT "${script}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${TEXTWIN_DOS_ROOT}/platform/dos/small.ld)
  set_target_properties(${program} PROPERTIES TEXTWIN_DOS_LINKER_SCRIPT ${generated}
    LINK_DEPENDS ${generated})
  # Linked after the resident objects, so that an inline function both use
  # keeps the resident copy.
  get_target_property(sources ${program} SOURCES)
  set(resident_sources "")
  set(last_sources "")
  foreach(source ${sources})
    get_filename_component(file ${source} NAME)
    if(file IN_LIST overlay_sources)
      list(APPEND last_sources ${source})
    else()
      list(APPEND resident_sources ${source})
    endif()
  endforeach()
  set_property(TARGET ${program} PROPERTY SOURCES ${resident_sources} ${last_sources})
endfunction()
