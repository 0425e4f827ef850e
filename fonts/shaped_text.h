#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

// One glyph of a shaped run, in the font units of the run's font.
struct ShapedGlyph {
    std::uint16_t glyphId = 0;
    std::int32_t advance = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    // Where, in the run's text, the cluster the glyph belongs to starts (a
    // UTF-16 index). The glyphs of one cluster share it; a ligature's
    // cluster stands for every character up to the next cluster's start.
    std::uint32_t cluster = 0;

    friend bool operator==(const ShapedGlyph&, const ShapedGlyph&) = default;
};

// A stretch of one line in one font and one direction, ready to be written.
struct ShapedRun {
    // 0 is the primary font; the fallback fonts follow in their order.
    std::size_t font = 0;
    std::uint16_t unitsPerEm = 1000;
    bool rightToLeft = false;
    // The characters the run stands for, in the order they were typed.
    std::u16string text;
    // In visual order, left to right.
    std::vector<ShapedGlyph> glyphs;
    // Where the run's text starts in its line (a UTF-16 index).
    std::uint32_t start = 0;

    friend bool operator==(const ShapedRun&, const ShapedRun&) = default;
};

// A line's runs, left to right as they are drawn.
using ShapedLine = std::vector<ShapedRun>;

// The width in points of a run or a line set at `size` points.
double shapedWidth(const ShapedRun& run, double size);
double shapedWidth(const ShapedLine& line, double size);

}  // namespace quillet
