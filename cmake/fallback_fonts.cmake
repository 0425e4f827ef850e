# The fallback fonts: what PublicSans cannot write (Cyrillic, Greek, Arabic,
# Devanagari, Bengali, Chinese, Japanese, Korean) is written in these. Each
# is a TrueType font from Debian's packages (scripts/setup.sh installs them),
# pinned by its SHA-256 and copied with its licence into the data folder
# beside PublicSans, where the program looks for it.
set(QUILLET_FALLBACK_FONT_FOLDER packages/morvane_core/fonts/fallback)
set(quillet_fallback_fonts
  "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf|89c3c497f618fdaa0b2d1e98fef93582f28c71debd2c4a8cdf41f190ced2909d"
  "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf|8c67eaa2f0086872628fc3f7f760386f83c8be5c5e9a1ba3a38891237b2ac7cb"
  "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf|79a470365ccb210fa3c7d8d8ff2e005ef9d983cfd067f735a0caf7e15070ca9f"
  "/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf|9bb35b3547829ecc42041b6017e87fd4c5f1da1edcd00f59171777050f346018"
  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|2420e8078af796b19a3f6ef13de527a1a91c1e7171eea115926c614ced1009b3")
set(quillet_fallback_font_licences
  "/usr/share/doc/fonts-noto-core/copyright|LICENSE-Noto.txt"
  "/usr/share/doc/fonts-wqy-microhei/copyright|LICENSE-WenQuanYi.txt")

# Copies the fonts and their licences into <build>/data/<font folder>/.
function(quillet_copy_fallback_fonts)
  set(destination ${PROJECT_BINARY_DIR}/data/${QUILLET_FALLBACK_FONT_FOLDER})
  foreach(entry IN LISTS quillet_fallback_fonts)
    string(REPLACE "|" ";" parts ${entry})
    list(GET parts 0 source)
    list(GET parts 1 pinned)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${source} is missing: run scripts/setup.sh, which installs the fonts")
    endif()
    file(SHA256 ${source} actual)
    if(NOT actual STREQUAL pinned)
      message(FATAL_ERROR "${source} is not the pinned font (SHA-256 ${actual}, pinned ${pinned})")
    endif()
    get_filename_component(name ${source} NAME)
    configure_file(${source} ${destination}/${name} COPYONLY)
  endforeach()
  foreach(entry IN LISTS quillet_fallback_font_licences)
    string(REPLACE "|" ";" parts ${entry})
    list(GET parts 0 source)
    list(GET parts 1 name)
    configure_file(${source} ${destination}/${name} COPYONLY)
  endforeach()
endfunction()
