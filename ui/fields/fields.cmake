# The fields card and the field editor.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/field_choice_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_display_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_kind_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_row.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fields_card.cpp
)
