# Saving: the save card, the save flow and writing the signed copy.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/save_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signed_copy_writing.cpp
)
