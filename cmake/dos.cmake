# Toolchain for real-mode DOS: .COM programs in the tiny model (code, data,
# .bss, stack and near heap in one 64 KiB segment, loaded at offset 100h),
# compiled by the system's g++ for 16-bit x86, laid out by ld with
# platform/dos/com.ld and written as a flat image by objcopy; or, for a
# program that asks for it, in the small model (code in one segment, data
# and stack in another: platform/dos/small.ld, an MZ image).
#   cmake -B build-dos --toolchain cmake/dos.cmake && cmake --build build-dos
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
# There is no C library to link a test program with.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(TEXTWIN_DOS ON)

# The tree beside this file: this source tree, or the installed package's
# share/textwin, which holds the same layout (the machine's sources, the
# include folder below, the linker script).
get_filename_component(TEXTWIN_DOS_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/dos_flags.cmake)
string(JOIN " " CMAKE_CXX_FLAGS_INIT ${TEXTWIN_DOS_FLAGS})
# -Os in those flags is the optimisation: the configurations add none of their own
# (their defaults, -O2 and -g among them, would come after it and win).
foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${config} "" CACHE STRING "Added to the DOS flags in this configuration")
endforeach()

# ld links an ELF image laid out as the .COM will be (its garbage collection
# of unused functions works on ELF output only); objcopy then writes the
# flat .COM from it (textwin_add_program, cmake/textwin_program.cmake).
find_program(TEXTWIN_DOS_LINKER NAMES ld REQUIRED)
find_program(TEXTWIN_DOS_OBJCOPY NAMES objcopy REQUIRED)
# The linker script, the memory model's, is each program's own link option
# (textwin_add_program).
set(textwin_dos_link_flags -m elf_i386 --gc-sections)
# Code, data and stack share one segment by design; newer ld warns of that.
execute_process(COMMAND ${TEXTWIN_DOS_LINKER} --help OUTPUT_VARIABLE ld_help ERROR_QUIET)
if(ld_help MATCHES "--no-warn-rwx-segments")
  list(APPEND textwin_dos_link_flags --no-warn-rwx-segments)
endif()
string(JOIN " " textwin_dos_link_flags ${textwin_dos_link_flags})
set(CMAKE_EXECUTABLE_SUFFIX_CXX .elf)
set(CMAKE_CXX_LINK_EXECUTABLE
  "${TEXTWIN_DOS_LINKER} ${textwin_dos_link_flags} <LINK_FLAGS> -Map <TARGET>.map <OBJECTS> <LINK_LIBRARIES> -o <TARGET>")
