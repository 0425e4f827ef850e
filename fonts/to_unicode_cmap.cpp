#include "fonts/to_unicode_cmap.h"

#include <algorithm>
#include <string_view>

#include "fonts/hex_digits.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr std::size_t kMaxEntriesPerBlock = 100;

constexpr std::string_view kOpening =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
    "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
constexpr std::string_view kClosing = "endcmap CMapName currentdict /CMap defineresource pop end end\n";

void appendEntry(std::string& out, std::uint16_t glyph, char32_t codePoint) {
    out.push_back('<');
    appendHex4(out, glyph);
    out += "> <";
    std::u16string units;
    appendUtf16(units, codePoint);
    for (const char16_t unit : units) appendHex4(out, unit);
    out += ">\n";
}

}  // namespace

std::string toUnicodeCMap(const UsedGlyphs& used) {
    std::string cmap(kOpening);
    auto entry = used.begin();
    std::size_t remaining = used.size();
    while (remaining > 0) {
        const std::size_t count = std::min(remaining, kMaxEntriesPerBlock);
        cmap += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = 0; i < count; ++i, ++entry) appendEntry(cmap, entry->first, entry->second);
        cmap += "endbfchar\n";
        remaining -= count;
    }
    cmap += kClosing;
    return cmap;
}

}  // namespace quillet
