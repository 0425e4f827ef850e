/*
 * Builds the ToUnicode CMap that maps glyph ids to the UTF-16 text they stand for. Both overloads
 * turn their map into (glyph, UTF-16 units) pairs in the map's iteration order and pass them to
 * cmapOf. cmapOf writes the pairs in bfchar blocks between a fixed opening and closing.
 */
#include "fonts/to_unicode_cmap.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/hex_digits.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

// With at most 100 entries per block, 250 entries are written as blocks of 100, 100 and 50.
constexpr std::size_t kMaxEntriesPerBlock = 100;

constexpr std::string_view kOpening =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
    "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
constexpr std::string_view kClosing = "endcmap CMapName currentdict /CMap defineresource pop end end\n";

// Writes one line per glyph. Glyph 0x41 standing for the units 0x48 and 0x69 becomes "<0041>
// <00480069>".
void appendEntry(std::string& out, std::uint16_t glyph, std::u16string_view units) {
    out.push_back('<');
    appendHex4(out, glyph);
    out += "> <";
    for (const char16_t unit : units) appendHex4(out, unit);
    out += ">\n";
}

std::string cmapOf(const std::vector<std::pair<std::uint16_t, std::u16string>>& entries) {
    std::string cmap(kOpening);
    auto entry = entries.begin();
    std::size_t remaining = entries.size();
    // With no entries, no block is written and the CMap holds only its opening and closing.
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

}  // namespace

std::string toUnicodeCMap(const UsedGlyphs& used) {
    std::vector<std::pair<std::uint16_t, std::u16string>> entries;
    entries.reserve(used.size());
    for (const auto& [glyph, codePoint] : used) {
        std::u16string units;
        // A code point above the Basic Multilingual Plane becomes a surrogate pair of two units;
        // any other becomes one unit.
        appendUtf16(units, codePoint);
        entries.emplace_back(glyph, std::move(units));
    }
    return cmapOf(entries);
}

std::string toUnicodeCMap(const GlyphTexts& used) {
    std::vector<std::pair<std::uint16_t, std::u16string>> entries;
    for (const auto& [glyph, text] : used) {
        // A glyph with no text gets no entry at all.
        if (text.empty()) continue;
        // Text longer than kMaxToUnicodeUnits is cut to that many units. If the cut leaves a high
        // surrogate last, it is dropped as well.
        std::size_t units = std::min(text.size(), kMaxToUnicodeUnits);
        // A surrogate pair is kept whole or left out.
        if (units < text.size() && units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF)
            --units;
        entries.emplace_back(glyph, text.substr(0, units));
    }
    return cmapOf(entries);
}

}  // namespace quillet
