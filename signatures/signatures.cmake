# The signature subsystem: the pad's stroke rules, the ink JSON form, the
# extraction of ink from a photo and the drawings kept on the device. Qt Core
# and Gui only: signatures/ knows no widget, no session and no PDF.
quillet_folder_sources(sources)
add_library(quillet_signatures STATIC ${sources})
quillet_include_root(quillet_signatures PUBLIC raw_stroke.h rgba_image.h)
target_link_libraries(quillet_signatures
  PUBLIC quillet_ink Qt6::Core Qt6::Gui Qt6::Concurrent
  PRIVATE quillet_errors)
