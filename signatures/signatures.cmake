# The signature subsystem: the pad's stroke rules, the ink JSON form, the
# extraction of ink from a photo, the drawings kept on the device and names
# typed in handwriting faces. Qt Core and Gui and the font reader only:
# signatures/ knows no widget, no session and no PDF.
quillet_folder_sources(sources)
add_library(quillet_signatures STATIC ${sources})
quillet_include_root(quillet_signatures PUBLIC raw_stroke.h rgba_image.h)
target_link_libraries(quillet_signatures
  PUBLIC quillet_ink quillet_fonts Qt6::Core Qt6::Gui Qt6::Concurrent
  PRIVATE quillet_errors quillet_unicode)

# The handwriting faces of typed signatures, fetched from their pinned npm
# packages into the build's data folder with their licences (scripts/
# fetch_handwriting_faces.sh). Without them typed signatures are not offered;
# QUILLET_FETCH_HANDWRITING_FACES=OFF leaves them out of the build.
option(QUILLET_FETCH_HANDWRITING_FACES "Fetch the handwriting faces of typed signatures from npm" ON)
set(QUILLET_HANDWRITING_FACE_DIR ${PROJECT_BINARY_DIR}/data/packages/morvane_core/fonts/handwriting)
if(QUILLET_FETCH_HANDWRITING_FACES AND NOT WIN32)
  add_custom_command(OUTPUT ${QUILLET_HANDWRITING_FACE_DIR}/.fetched
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch_handwriting_faces.sh ${QUILLET_HANDWRITING_FACE_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/fetch_handwriting_faces.sh
    COMMENT "Fetching the handwriting faces")
  add_custom_target(quillet_handwriting_faces ALL DEPENDS ${QUILLET_HANDWRITING_FACE_DIR}/.fetched)
else()
  add_custom_target(quillet_handwriting_faces)
endif()
