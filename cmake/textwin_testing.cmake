# textwin_host_main(<name> <function> <source>...)
#
# For a host's own tests with the testing kit (<textwin/testing.h>,
# textwin::testing): an object library of the host's sources with its main
# renamed to <function>, so that a test links it and runs the host as
#   int <function>(int, char**);  pc.RunMain(<function>, {"--arg"});
# (or int <function>(); pc.Run(<function>); when main takes no arguments).
# The sources are compiled as they are for the program, but for the name.
function(textwin_host_main name function)
  if(NOT ARGN)
    message(FATAL_ERROR "textwin_host_main(${name}): no sources")
  endif()
  add_library(${name} OBJECT ${ARGN})
  target_compile_definitions(${name} PRIVATE main=${function})
  target_link_libraries(${name} PUBLIC textwin::testing)
endfunction()
