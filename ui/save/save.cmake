# Saving: the save card, the save flow, writing the signed copy and asking
# about unsaved changes.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/save_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signed_copy_writing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unsaved_changes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unsaved_changes_dialog.cpp
)
