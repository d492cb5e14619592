# The compile flags of real-mode DOS code, kept in one place: the DOS
# toolchain (dos.cmake) builds every DOS program with them, and the ordinary
# build's freestanding check (freestanding_check.cmake) compiles the toolkit
# with them too.
#
# -m16 alone targets a 64-bit processor and emits instructions a 386 lacks.
# No frame pointer, arguments in registers and a 4-byte stack alignment make
# the code smaller; a load from offset 0 is an ordinary load in a .COM.
# libstdc++'s freestanding headers look for a 32-bit glibc stub header,
# which platform/dos/include provides empty.
get_filename_component(textwin_dos_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TEXTWIN_DOS_FLAGS
  -m16 -march=i386 -Os
  -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-threadsafe-statics
  -fno-stack-protector -fno-delete-null-pointer-checks
  -fomit-frame-pointer -mregparm=3 -mpreferred-stack-boundary=2
  -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections
  -isystem ${textwin_dos_root}/platform/dos/include)
