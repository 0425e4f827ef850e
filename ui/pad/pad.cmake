# The drawing pad for signatures and initials.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drawing_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signature_pad.cpp
)
