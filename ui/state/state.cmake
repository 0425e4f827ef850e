# The state the screens share: the editing session with its open and save
# flows, its items, drawings and font, and the undo history. No widgets, so
# its tests build none.
quillet_folder_sources(sources)
add_library(quillet_ui_state STATIC ${sources})
set_target_properties(quillet_ui_state PROPERTIES AUTOMOC ON)
quillet_include_root(quillet_ui_state PUBLIC)
target_link_libraries(quillet_ui_state
  PUBLIC quillet_session quillet_signatures quillet_ink quillet_pdf_write quillet_pdf_read quillet_fonts
         Qt6::Core Qt6::Concurrent
  PRIVATE quillet_errors quillet_text)
