#include "fonts/subset_font.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "fonts/big_endian_writer.h"
#include "fonts/font_file_writer.h"
#include "fonts/glyph_outlines.h"
#include "fonts/kept_glyphs.h"

namespace quillet {

namespace {

// The tables a renderer needs besides the rebuilt 'head', 'glyf' and 'loca';
// copied unchanged when the font has them.
constexpr std::array<std::string_view, 9> kCopiedTables = {"cvt ", "fpgm", "prep", "hhea", "hmtx",
                                                           "maxp", "name", "post", "OS/2"};

constexpr std::size_t kHeadIndexToLocFormat = 50;
constexpr std::size_t kHeadIndexToLocFormatEnd = kHeadIndexToLocFormat + 2;
constexpr std::uint16_t kLongLocaFormat = 1;
constexpr std::size_t kLongLocaEntrySize = 4;

// Outlines are kept at even lengths, as short 'loca' would need.
constexpr std::size_t kGlyphAlignment = 2;

// In a sound font the glyph ranges do not overlap, so a subset's outlines
// never outgrow the full 'glyf' (31 KB for PublicSans, some 20 MB for a large
// CJK font). A damaged 'loca' can point every glyph at the same long stretch
// and multiply it by the glyph count; this stops that before it is copied.
constexpr std::uint64_t kMaxSubsetGlyfBytes = 64 * 1024 * 1024;

constexpr std::int64_t kTagSeed = 7;
constexpr std::int64_t kTagMultiplier = 31;
constexpr int kTagLetters = 6;
constexpr int kTagBitsPerLetter = 4;
constexpr std::int64_t kAlphabetSize = 26;

struct GlyphTables {
    std::vector<std::uint8_t> glyf;
    std::vector<std::uint8_t> loca;
};

std::size_t alignedGlyphSize(std::size_t size) {
    return size + size % kGlyphAlignment;
}

std::size_t subsetGlyfSize(const GlyphOutlines& outlines, const std::vector<bool>& kept) {
    std::uint64_t size = 0;
    for (std::size_t glyphId = 0; glyphId < kept.size(); ++glyphId) {
        if (!kept[glyphId]) continue;
        size += alignedGlyphSize(outlines.of(static_cast<std::uint16_t>(glyphId)).size());
        if (size > kMaxSubsetGlyfBytes)
            throw std::length_error("the font subset's outlines would exceed 64 MB");
    }
    return static_cast<std::size_t>(size);
}

// Glyphs left out get an empty range; 'loca' is always long, whatever the full font used.
GlyphTables buildGlyphTables(const GlyphOutlines& outlines, const std::vector<bool>& kept) {
    GlyphTables tables;
    tables.glyf.reserve(subsetGlyfSize(outlines, kept));
    tables.loca.reserve(kLongLocaEntrySize * (kept.size() + 1));
    for (std::size_t glyphId = 0; glyphId < kept.size(); ++glyphId) {
        appendUint32(tables.loca, static_cast<std::uint32_t>(tables.glyf.size()));
        if (!kept[glyphId]) continue;
        const auto outline = outlines.of(static_cast<std::uint16_t>(glyphId));
        tables.glyf.insert(tables.glyf.end(), outline.begin(), outline.end());
        tables.glyf.resize(alignedGlyphSize(tables.glyf.size()), 0);
    }
    appendUint32(tables.loca, static_cast<std::uint32_t>(tables.glyf.size()));
    return tables;
}

// The parse read indexToLocFormat from the file, not from within 'head', so
// the table's own length is checked here before it is written to.
std::vector<std::uint8_t> subsetHead(const TrueTypeFont& font) {
    const auto head = font.tableBytes("head");
    if (head.size() < kHeadIndexToLocFormatEnd) throw OutOfBoundsRead();
    std::vector<std::uint8_t> copy(head.begin(), head.end());
    storeUint16(copy, kHeadIndexToLocFormat, kLongLocaFormat);
    return copy;
}

}  // namespace

std::vector<std::uint8_t> buildSubsetFont(const TrueTypeFont& font,
                                          const std::vector<std::uint16_t>& usedGlyphIds) {
    const GlyphOutlines outlines(font);
    const GlyphTables glyphTables =
        buildGlyphTables(outlines, keptGlyphs(outlines, font.numGlyphs(), usedGlyphIds));
    const std::vector<std::uint8_t> head = subsetHead(font);

    FontTables tables;
    for (const std::string_view tag : kCopiedTables)
        if (font.tables().contains(tag)) tables.emplace(tag, font.tableBytes(tag));
    tables.emplace("head", head);
    tables.emplace("glyf", glyphTables.glyf);
    tables.emplace("loca", glyphTables.loca);
    return writeFontFile(tables);
}

std::string subsetTag(const std::vector<std::uint16_t>& sortedGlyphIds) {
    // Unsigned arithmetic wraps by definition; the result is read back as two's complement.
    auto hash = static_cast<std::uint64_t>(kTagSeed);
    for (const std::uint16_t glyphId : sortedGlyphIds) hash = hash * kTagMultiplier + glyphId;
    const auto signedHash = static_cast<std::int64_t>(hash);
    std::string tag;
    for (int letter = 0; letter < kTagLetters; ++letter) {
        const std::int64_t remainder = (signedHash >> (kTagBitsPerLetter * letter)) % kAlphabetSize;
        tag.push_back(static_cast<char>('A' + (remainder + kAlphabetSize) % kAlphabetSize));
    }
    return tag;
}

}  // namespace quillet
