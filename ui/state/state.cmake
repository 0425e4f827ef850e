# The state the screens share: the editing session with its open and save
# flows, its items, drawings and font, and the undo history. No widgets, so
# its tests build none.
add_library(quillet_ui_state STATIC
  ${CMAKE_CURRENT_LIST_DIR}/document_opening.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editing_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placed_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signed_copy_production.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_drawings.cpp
)
set_target_properties(quillet_ui_state PROPERTIES AUTOMOC ON)
quillet_include_root(quillet_ui_state PUBLIC)
target_link_libraries(quillet_ui_state
  PUBLIC quillet_session quillet_signatures quillet_ink quillet_pdf_write quillet_pdf_read quillet_fonts
         Qt6::Core Qt6::Concurrent
  PRIVATE quillet_errors quillet_text)
