/*
 * Reads one glyph's outline into quadratic contours in font units. ContourReader walks the glyph
 * recursively. Simple glyphs decode their flags and delta-coded coordinates into points.
 * Composites read each component's placement and recurse with it composed onto the parent's. Point
 * and component counters persist across the recursion to cap the total work, and glyphContours
 * turns any bounds failure into the user's damaged-file error.
 */
#include "fonts/glyph_contours.h"

#include <array>

#include "errors/user_message_error.h"
#include "fonts/big_endian_reader.h"
#include "fonts/glyph_outlines.h"

namespace quillet {

namespace {

constexpr char kDamagedMessage[] = "The font file is damaged.";
constexpr std::size_t kGlyphHeaderSize = 10;

// Simple glyph flags.
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint8_t kXShort = 0x02;
constexpr std::uint8_t kYShort = 0x04;
constexpr std::uint8_t kRepeat = 0x08;
constexpr std::uint8_t kXSameOrPositive = 0x10;
constexpr std::uint8_t kYSameOrPositive = 0x20;

// Composite glyph flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kArgsAreOffsets = 0x0002;
constexpr std::uint16_t kHasScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHasXYScale = 0x0040;
constexpr std::uint16_t kHasTwoByTwo = 0x0080;

[[noreturn]] void damaged() {
    throw UserMessageError(ErrorKind::damaged, kDamagedMessage);
}

// x' = a x + c y + e, y' = b x + d y + f, as a composite places a component.
struct Placement {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // The result applies this placement first, then outer. With this one scaling by 2 and outer
    // shifting by e = 10, x = 3 goes to 6 and then to 16.
    Placement then(const Placement& outer) const {
        return {outer.a * a + outer.c * b,           outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,           outer.b * c + outer.d * d,
                outer.a * e + outer.c * f + outer.e, outer.b * e + outer.d * f + outer.f};
    }
    OutlinePoint apply(double x, double y, bool onCurve) const {
        return {a * x + c * y + e, b * x + d * y + f, onCurve};
    }
};

// 14 fraction bits: 0x4000 is 1.0, and 0xC000 is -1.0.
double f2Dot14(std::int16_t value) {
    return static_cast<double>(value) / 16384.0;
}

class ContourReader {
public:
    ContourReader(const TrueTypeFont& font) : font_(font), outlines_(font) {}

    std::vector<QuadraticContour> read(std::uint16_t glyphId) {
        addGlyph(glyphId, Placement{}, 0);
        return std::move(contours_);
    }

private:
    void addGlyph(std::uint16_t glyphId, const Placement& placement, int depth) {
        // Depth is checked before any bytes are read, so a composite that names itself ends as
        // damaged instead of recursing without end.
        if (depth > kMaxCompositeDepth || glyphId >= font_.numGlyphs()) damaged();
        const std::span<const std::uint8_t> bytes = outlines_.of(glyphId);
        // An empty outline adds no contours and is not an error.
        if (bytes.empty()) return;
        const BigEndianReader reader(bytes);
        const std::int16_t contourCount = reader.int16At(0);
        if (contourCount >= 0)
            addSimple(reader, static_cast<std::size_t>(contourCount), placement);
        else
            addComposite(reader, placement, depth);
    }

    void countPoints(std::size_t added) {
        points_ += added;
        // points_ grows across all components, so the cap bounds the whole composite, not each
        // part.
        if (points_ > kMaxGlyphOutlinePoints) damaged();
    }

    void addSimple(const BigEndianReader& reader, std::size_t contourCount, const Placement& placement);
    void addComposite(const BigEndianReader& reader, const Placement& placement, int depth);

    const TrueTypeFont& font_;
    GlyphOutlines outlines_;
    std::vector<QuadraticContour> contours_;
    std::size_t points_ = 0;
    std::size_t components_ = 0;
};

// The end point of each contour; each must come after the one before.
std::vector<std::size_t> contourEnds(const BigEndianReader& reader, std::size_t contourCount) {
    std::vector<std::size_t> ends;
    ends.reserve(contourCount);
    for (std::size_t i = 0; i < contourCount; ++i) {
        // Strictly rising ends keep every contour non-empty and put the last end at the highest
        // point index.
        const std::size_t end = reader.uint16At(kGlyphHeaderSize + 2 * i);
        if (!ends.empty() && end <= ends.back()) damaged();
        ends.push_back(end);
    }
    return ends;
}

// The flags with their repeats expanded, and the offset just past them.
std::vector<std::uint8_t> pointFlags(const BigEndianReader& reader, std::size_t& offset, std::size_t count) {
    std::vector<std::uint8_t> flags;
    flags.reserve(count);
    while (flags.size() < count) {
        const std::uint8_t flag = reader.bytesAt(offset++, 1)[0];
        std::size_t times = 1;
        // A repeat byte adds that many copies after the flag itself: flag 0x09 followed by 2
        // yields three entries of 0x09.
        if (flag & kRepeat) times += reader.bytesAt(offset++, 1)[0];
        // Runs that overshoot the point count would misalign flags and coordinates, so the glyph
        // is rejected.
        if (flags.size() + times > count) damaged();
        flags.insert(flags.end(), times, flag);
    }
    return flags;
}

// One axis's coordinates, each a delta from the one before.
std::vector<double> coordinates(const BigEndianReader& reader, std::size_t& offset,
                                const std::vector<std::uint8_t>& flags, std::uint8_t shortBit,
                                std::uint8_t sameBit) {
    std::vector<double> values;
    values.reserve(flags.size());
    std::int32_t value = 0;
    for (const std::uint8_t flag : flags) {
        // A short delta is one unsigned byte whose sign comes from sameBit, and a long one is a
        // signed 16-bit value. With sameBit set and no short bit, the value repeats. Flags 0x12
        // with byte 5 add 5, and 0x02 with byte 5 subtract 5.
        if (flag & shortBit) {
            const std::int32_t delta = reader.bytesAt(offset++, 1)[0];
            value += (flag & sameBit) ? delta : -delta;
        } else if (!(flag & sameBit)) {
            value += reader.int16At(offset);
            offset += 2;
        }
        values.push_back(value);
    }
    return values;
}

void ContourReader::addSimple(const BigEndianReader& reader, std::size_t contourCount,
                              const Placement& placement) {
    if (contourCount == 0) return;
    const std::vector<std::size_t> ends = contourEnds(reader, contourCount);
    const std::size_t pointCount = ends.back() + 1;
    countPoints(pointCount);
    std::size_t offset = kGlyphHeaderSize + 2 * contourCount;
    // Skips the uint16 instruction length and that many bytes. Reads beyond the glyph are still
    // caught by the reader.
    offset += 2 + reader.uint16At(offset);  // the instructions are not needed for outlines
    const std::vector<std::uint8_t> flags = pointFlags(reader, offset, pointCount);
    const std::vector<double> xs = coordinates(reader, offset, flags, kXShort, kXSameOrPositive);
    const std::vector<double> ys = coordinates(reader, offset, flags, kYShort, kYSameOrPositive);
    std::size_t first = 0;
    for (const std::size_t end : ends) {
        QuadraticContour contour;
        contour.reserve(end + 1 - first);
        // xs, ys and flags each hold pointCount entries, so every index up to the last end is in
        // range.
        for (std::size_t i = first; i <= end; ++i)
            contour.push_back(placement.apply(xs[i], ys[i], (flags[i] & kOnCurve) != 0));
        contours_.push_back(std::move(contour));
        first = end + 1;
    }
}

// The component's placement within its composite, read from `offset` on.
Placement componentPlacement(const BigEndianReader& reader, std::uint16_t flags, std::size_t& offset) {
    Placement placement;
    if (flags & kArgsAreWords) {
        placement.e = reader.int16At(offset);
        placement.f = reader.int16At(offset + 2);
        offset += 4;
    } else {
        const auto args = reader.bytesAt(offset, 2);
        placement.e = static_cast<std::int8_t>(args[0]);
        placement.f = static_cast<std::int8_t>(args[1]);
        offset += 2;
    }
    // Components placed by matching points are rare in the faces we read;
    // they are drawn where their own outline puts them.
    if (!(flags & kArgsAreOffsets)) placement.e = placement.f = 0;
    // Only one scale form is read, tested in this order. With none set, the identity from
    // Placement's defaults stays.
    if (flags & kHasScale) {
        placement.a = placement.d = f2Dot14(reader.int16At(offset));
        offset += 2;
    } else if (flags & kHasXYScale) {
        placement.a = f2Dot14(reader.int16At(offset));
        placement.d = f2Dot14(reader.int16At(offset + 2));
        offset += 4;
    } else if (flags & kHasTwoByTwo) {
        placement.a = f2Dot14(reader.int16At(offset));
        placement.b = f2Dot14(reader.int16At(offset + 2));
        placement.c = f2Dot14(reader.int16At(offset + 4));
        placement.d = f2Dot14(reader.int16At(offset + 6));
        offset += 8;
    }
    return placement;
}

void ContourReader::addComposite(const BigEndianReader& reader, const Placement& placement, int depth) {
    std::size_t offset = kGlyphHeaderSize;
    std::uint16_t flags = 0;
    do {
        // The count runs across the whole recursion, so nesting cannot escape the cap.
        if (++components_ > kMaxGlyphComponents) damaged();
        flags = reader.uint16At(offset);
        const std::uint16_t component = reader.uint16At(offset + 2);
        offset += 4;
        const Placement inner = componentPlacement(reader, flags, offset);
        // The component's own placement is applied before the parent's, so offsets add up from the
        // innermost component out.
        addGlyph(component, inner.then(placement), depth + 1);
    } while (flags & kMoreComponents);
}

}  // namespace

std::vector<QuadraticContour> glyphContours(const TrueTypeFont& font, std::uint16_t glyphId) {
    try {
        // A fresh reader per call starts both counters at zero for every glyph.
        return ContourReader(font).read(glyphId);
    } catch (const std::out_of_range&) {
        damaged();  // OutOfBoundsRead, or a font without 'glyf' or 'loca'
    }
}

}  // namespace quillet
