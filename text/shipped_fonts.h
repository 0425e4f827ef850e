#pragma once

#include <filesystem>
#include <vector>

#include "text/font_set.h"

namespace quillet {

// Where the fallback fonts lie within a data folder.
inline constexpr char kFallbackFontFolder[] = "packages/morvane_core/fonts/fallback";

// The fallback fonts that come with the program, in the order they are
// tried, their files in `folder`: Noto Sans (Cyrillic, Greek and the Latin
// PublicSans lacks), Noto Naskh Arabic (Arabic, Persian and Urdu), Noto Sans
// Devanagari, Noto Sans Bengali, and WenQuanYi Micro Hei (Chinese, Japanese
// kana and kanji, Korean Hangul), the first face of its collection.
std::vector<FallbackFont> shippedFallbackFonts(const std::filesystem::path& folder);

}  // namespace quillet
