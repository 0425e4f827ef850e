# The shell: start-up, the theme, the frame with its app bar, the notices,
# the language picker and the update button.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/language_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launch_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notice_board.cpp
  ${CMAKE_CURRENT_LIST_DIR}/theme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/update_dialog.cpp
)
