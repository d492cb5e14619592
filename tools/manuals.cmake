# The tools' manual pages and twdialog's bash completion.
# Each page is made by help2man from the program's own --help and --version,
# with what the help does not hold (the name line, examples, the copyright)
# from <tool>.h2m beside its sources: the page cannot say other than the
# program does. The completion reads the options and boxes from --help too.
find_program(TEXTWIN_HELP2MAN help2man)
if(NOT TEXTWIN_HELP2MAN)
  message(STATUS "help2man not found: no manual pages for the tools")
else()
  set(textwin_manuals "")
  foreach(tool prompt twdialog)
    set(include_file ${CMAKE_CURRENT_SOURCE_DIR}/${tool}/${tool}.h2m)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${tool}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${TEXTWIN_HELP2MAN} --no-info --section 1 --include ${include_file}
              --output ${page} $<TARGET_FILE:${tool}>
      COMMAND gzip -9 -n -f ${page}
      DEPENDS ${tool} ${include_file}
      COMMENT "Manual page ${tool}(1)")
    list(APPEND textwin_manuals ${page}.gz)
  endforeach()
  add_custom_target(manuals ALL DEPENDS ${textwin_manuals})
  if(TEXTWIN_INSTALL)
    install(FILES ${textwin_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    # twdialog-dialog is twdialog run in dialog's form: the same page.
    install(CODE "file(CREATE_LINK twdialog.1.gz
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/twdialog-dialog.1.gz\"
      SYMBOLIC)")
  endif()
endif()

# Where the bash-completion package looks for a command's completion, loaded
# when the command is first completed.
if(TEXTWIN_INSTALL)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/twdialog/twdialog.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME twdialog)
endif()
