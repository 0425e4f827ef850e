/*
 * Builds the fixed list of fallback fonts in the order they are tried. Each entry is a family
 * name, its file path under `folder`, face 0, and the ISO 15924 script tags it covers.
 */
#include "text/shipped_fonts.h"

namespace quillet {

std::vector<FallbackFont> shippedFallbackFonts(const std::filesystem::path& folder) {
    // An empty `folder` leaves bare file names, since joining an empty path adds no prefix.
    const auto file = [&](const char* name) { return (folder / name).string(); };
    return {
        {"Noto Sans", file("NotoSans-Regular.ttf"), 0, {"Latn", "Cyrl", "Grek"}},
        {"Noto Naskh Arabic", file("NotoNaskhArabic-Regular.ttf"), 0, {"Arab"}},
        {"Noto Sans Devanagari", file("NotoSansDevanagari-Regular.ttf"), 0, {"Deva"}},
        {"Noto Sans Bengali", file("NotoSansBengali-Regular.ttf"), 0, {"Beng"}},
        {"WenQuanYi Micro Hei", file("wqy-microhei.ttc"), 0, {"Hani", "Hira", "Kana", "Hang", "Bopo"}},
    };
}

}  // namespace quillet
