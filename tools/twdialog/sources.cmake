# The boxes of twdialog: freestanding code over the toolkit, the same on
# every machine. Included by the tool's build and by its tests.
set(TWDIALOG_BOXES)
foreach(source box_table.cpp boxes.cpp buildlist.cpp calendar.cpp command_line.cpp countdown.cpp
               dialog_answer.cpp dialog_form.cpp edit_lines.cpp edit_text.cpp editbox.cpp field.cpp
               file_select.cpp gauge.cpp interact.cpp layout.cpp message.cpp mixed_gauge.cpp
               moment.cpp panes.cpp pause.cpp range.cpp request.cpp show.cpp stream.cpp
               stream_view.cpp tail.cpp timebox.cpp usage.cpp views.cpp wrap.cpp
               form.cpp form_extent.cpp input_menu.cpp)
  list(APPEND TWDIALOG_BOXES ${CMAKE_CURRENT_LIST_DIR}/${source})
endforeach()
