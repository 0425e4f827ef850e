# Placing items on the page: the add-items card, the chips, the overlays.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/add_items_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_marker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flow_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_chip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_painting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_text_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item_toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_accessibility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_overlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_text_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resize_handle.cpp
)
