# The toolkit must stay buildable as a real-mode DOS program. Compiling every
# core source for 16-bit x86, freestanding, as part of the ordinary build
# keeps a hosted-only construct from creeping in unnoticed.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86")
  # libstdc++'s freestanding headers look for a 32-bit glibc stub header
  # that a 64-bit system need not have; an empty one suffices.
  set(stubs ${CMAKE_BINARY_DIR}/freestanding-include)
  file(WRITE ${stubs}/gnu/stubs-32.h "")
  add_library(textwin_freestanding_check OBJECT ${TEXTWIN_CORE_SOURCES})
  target_include_directories(textwin_freestanding_check PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(textwin_freestanding_check SYSTEM PRIVATE ${stubs})
  target_compile_options(textwin_freestanding_check PRIVATE
    -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic
    -fno-threadsafe-statics -fno-stack-protector -Werror)
endif()
