# The toolkit must stay buildable as a real-mode DOS program. Compiling every
# core source for 16-bit x86, freestanding, with the DOS build's own flags, as
# part of the ordinary build keeps a hosted-only construct from creeping in
# unnoticed.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86")
  include(${CMAKE_CURRENT_LIST_DIR}/dos_flags.cmake)
  add_library(textwin_freestanding_check OBJECT ${TEXTWIN_CORE_SOURCES})
  target_include_directories(textwin_freestanding_check PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(textwin_freestanding_check PRIVATE ${TEXTWIN_DOS_FLAGS} -Werror)
endif()
