# The reusable controls: cards, buttons, dialog parts, labels, icons,
# banners and the colours they are drawn in. Qt's widgets only: they know
# nothing of the application.
add_library(quillet_ui_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/action_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_heading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/elided_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_banner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_colors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_entry_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/theme_colors.cpp
)
set_target_properties(quillet_ui_controls PROPERTIES AUTOMOC ON)
quillet_include_root(quillet_ui_controls PUBLIC)
target_link_libraries(quillet_ui_controls PUBLIC Qt6::Widgets)
