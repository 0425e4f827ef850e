/*
 * Finds the glyphs a subset keeps by walking a work list. Used ids are pushed onto it; each id
 * popped is marked kept, and if its outline is a composite, the components it names that are not
 * yet kept are pushed in turn. Component records are walked by reading each one's flags and glyph
 * index and stepping over the rest by a length computed from the flags. A glyph already kept is
 * not looked into again, so composites that name each other still end.
 */
#include "fonts/kept_glyphs.h"

#include "fonts/big_endian_reader.h"

namespace quillet {

namespace {

// numberOfContours and the bounding box come before a composite's first component.
constexpr std::size_t kGlyphHeaderSize = 10;
// The glyph index sits right after the two-byte flags of a component record.
constexpr std::size_t kComponentGlyphIndex = 2;
// flags and glyphIndex
constexpr std::size_t kComponentHeaderSize = 4;

constexpr std::uint16_t kArg1And2AreWords = 1u << 0;
constexpr std::uint16_t kWeHaveAScale = 1u << 3;
constexpr std::uint16_t kMoreComponents = 1u << 5;
constexpr std::uint16_t kWeHaveAnXAndYScale = 1u << 6;
constexpr std::uint16_t kWeHaveATwoByTwo = 1u << 7;

constexpr std::size_t kWordArgumentsSize = 4;
constexpr std::size_t kByteArgumentsSize = 2;
constexpr std::size_t kScaleSize = 2;
constexpr std::size_t kXAndYScaleSize = 4;
constexpr std::size_t kTwoByTwoSize = 8;

// The record length is the header, two arguments of 2 bytes each (words) or 1 byte each, then at
// most one transform. The scale flag is tested first, so it wins when several are set. For
// example, words plus an x-and-y scale give 4 + 4 + 4 = 12.
std::size_t componentSize(std::uint16_t flags) {
    std::size_t size = kComponentHeaderSize;
    size += (flags & kArg1And2AreWords) ? kWordArgumentsSize : kByteArgumentsSize;
    if (flags & kWeHaveAScale) {
        size += kScaleSize;
    } else if (flags & kWeHaveAnXAndYScale) {
        size += kXAndYScaleSize;
    } else if (flags & kWeHaveATwoByTwo) {
        size += kTwoByTwoSize;
    }
    return size;
}

// A negative numberOfContours marks a composite. An outline shorter than the header, such as an
// empty one, counts as simple.
bool isComposite(std::span<const std::uint8_t> glyph) {
    return glyph.size() >= kGlyphHeaderSize && BigEndianReader(glyph).int16At(0) < 0;
}

// Every component header must lie inside the glyph's own data; one that runs
// past it raises OutOfBoundsRead.
void queueComponents(std::span<const std::uint8_t> glyph, const std::vector<bool>& kept,
                     std::vector<std::uint16_t>& work) {
    const BigEndianReader reader(glyph);
    std::size_t component = kGlyphHeaderSize;
    for (;;) {
        const std::uint16_t flags = reader.uint16At(component);
        const std::uint16_t glyphIndex = reader.uint16At(component + kComponentGlyphIndex);
        // Ids at or past kept.size() are queued anyway; keptGlyphs drops them when they are
        // popped.
        if (glyphIndex >= kept.size() || !kept[glyphIndex]) work.push_back(glyphIndex);
        if (!(flags & kMoreComponents)) return;
        component += componentSize(flags);
    }
}

}  // namespace

std::vector<bool> keptGlyphs(const GlyphOutlines& outlines, std::uint16_t numGlyphs,
                             const std::vector<std::uint16_t>& usedGlyphIds) {
    std::vector<bool> kept(numGlyphs, false);
    // Glyph 0 is kept even when unused. With numGlyphs 0, every id is dropped and the result is
    // empty.
    if (numGlyphs > 0) kept[0] = true;
    std::vector<std::uint16_t> work(usedGlyphIds.begin(), usedGlyphIds.end());
    while (!work.empty()) {
        const std::uint16_t glyphId = work.back();
        work.pop_back();
        if (glyphId >= numGlyphs) continue;
        // Glyph 0 is kept from the start, but its components only come in when it was used.
        if (kept[glyphId] && glyphId != 0) continue;
        kept[glyphId] = true;
        // Only the outlines of glyphs reached here are read, so a damaged outline of an unkept
        // glyph never raises.
        const auto glyph = outlines.of(glyphId);
        if (isComposite(glyph)) queueComponents(glyph, kept, work);
    }
    return kept;
}

}  // namespace quillet
