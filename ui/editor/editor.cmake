# The editor screen: the page area and its toolbar, the side panel, the
# bottom bar and sheet.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/armed_tool_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bottom_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bottom_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/side_panel.cpp
)
