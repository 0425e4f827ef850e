# The signature subsystem: the pad's stroke rules, the ink JSON form, the
# extraction of ink from a photo and the drawings kept on the device. Qt Core
# and Gui only: signatures/ knows no widget, no session and no PDF.
add_library(quillet_signatures STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ink_extraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ink_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ink_normalisation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signature_photo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_drawings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_drawings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_drawings_location.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_drawings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_recorder.cpp)
quillet_include_root(quillet_signatures PUBLIC raw_stroke.h rgba_image.h)
target_link_libraries(quillet_signatures
  PUBLIC quillet_ink Qt6::Core Qt6::Gui Qt6::Concurrent
  PRIVATE quillet_errors)
