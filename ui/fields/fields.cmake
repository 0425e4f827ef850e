# The fields card and the field editor.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/field_editor.cpp
)
