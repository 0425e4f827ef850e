# A signature cut out of a photo.
target_sources(quillet_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/signature_from_photo.cpp
)
