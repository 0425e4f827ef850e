/*
 * Builds fonts from hand-encoded simple and composite outlines and checks glyphContours. Simple
 * glyphs should come back point for point with their on-curve flags. Composite components should
 * be offset and transformed, with nested placements composed. Damaged outlines should throw the
 * font's damage message. It then checks that toCubicContours turns quadratic contours into cubic
 * segments exactly, including on-curve points implied between two controls. fontWith makes outline
 * i glyph i.
 */
#include "fonts/glyph_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "errors/user_message_error.h"
#include "font_builder.h"
#include "fonts/cubic_contours.h"

namespace quillet {
namespace {

using test::Bytes;
using test::ByteWriter;

// Coordinates are in font units. onCurve defaults to true, so a pair such as {10, 20} is an
// on-curve point.
struct RawPoint {
    int x = 0;
    int y = 0;
    bool onCurve = true;
};

// A simple glyph with each coordinate written the way its delta allows: a
// zero delta as "same", up to 255 either way in one byte, larger in two.
Bytes simpleGlyph(const std::vector<std::vector<RawPoint>>& contours) {
    ByteWriter out;
    // numberOfContours, then a fixed bounding box not derived from the points.
    out.i16(static_cast<int>(contours.size())).i16(0).i16(0).i16(100).i16(100);
    std::vector<RawPoint> points;
    for (const auto& contour : contours) {
        points.insert(points.end(), contour.begin(), contour.end());
        // endPtsOfContours holds the running index of each contour's last point. For example,
        // contours of 3 and 2 points give 2 and 4.
        out.u16(static_cast<std::uint32_t>(points.size() - 1));
    }
    out.u16(0);  // no instructions
    ByteWriter xs, ys;
    int lastX = 0, lastY = 0;
    const auto encode = [](ByteWriter& axis, int delta, std::uint8_t shortBit,
                           std::uint8_t sameBit) -> std::uint8_t {
        // A zero delta sets only the same bit and writes no byte.
        if (delta == 0) return sameBit;
        if (delta >= -255 && delta <= 255) {
            axis.bytes.push_back(static_cast<std::uint8_t>(delta < 0 ? -delta : delta));
            // The byte holds the magnitude, and the same bit marks it positive. For example, -7
            // writes 7 with the short bit only, while +7 sets both bits.
            return static_cast<std::uint8_t>(shortBit | (delta > 0 ? sameBit : 0));
        }
        // Neither bit set: a signed 16-bit delta follows.
        axis.i16(delta);
        return 0;
    };
    for (const RawPoint& p : points) {
        // Every point gets its own flag byte; the repeat bit is never used here.
        std::uint8_t flag = p.onCurve ? 1 : 0;
        flag |= encode(xs, p.x - lastX, 0x02, 0x10);
        flag |= encode(ys, p.y - lastY, 0x04, 0x20);
        out.bytes.push_back(flag);
        lastX = p.x;
        lastY = p.y;
    }
    out.bytes.insert(out.bytes.end(), xs.bytes.begin(), xs.bytes.end());
    out.bytes.insert(out.bytes.end(), ys.bytes.begin(), ys.bytes.end());
    if (out.bytes.size() % 2) out.bytes.push_back(0);  // short 'loca' needs even lengths
    return out.bytes;
}

struct Part {
    std::uint16_t glyph = 0;
    int dx = 0, dy = 0;
    bool wordArgs = false;
    std::vector<double> transform{};  // none, one scale, x and y scales, or a 2 × 2 matrix
};

Bytes compositeGlyph(const std::vector<Part>& parts) {
    ByteWriter out;
    out.i16(-1).i16(0).i16(0).i16(100).i16(100);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        // The flag bits match the font_builder constants: 0x0001 word arguments, 0x0020 more
        // components, 0x0008 one scale, 0x0040 x and y scales, 0x0080 a 2 × 2 matrix.
        std::uint16_t flags = 0x0002;  // offsets
        if (part.wordArgs) flags |= 0x0001;
        if (i + 1 < parts.size()) flags |= 0x0020;
        if (part.transform.size() == 1) flags |= 0x0008;
        if (part.transform.size() == 2) flags |= 0x0040;
        if (part.transform.size() == 4) flags |= 0x0080;
        out.u16(flags).u16(part.glyph);
        if (part.wordArgs) {
            out.i16(part.dx).i16(part.dy);
        } else {
            // Byte arguments are signed, so dx and dy must lie in -128..127.
            out.bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(part.dx)));
            out.bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(part.dy)));
        }
        // Values are F2Dot14, so 0.5 becomes 8192, -1 becomes -16384 and 1.5 becomes 24576.
        for (const double value : part.transform) out.i16(static_cast<int>(value * 16384));
    }
    return out.bytes;
}

TrueTypeFont fontWith(const std::vector<Bytes>& outlines) {
    // The long 'loca' format takes outlines of any length.
    return parseTrueType(test::buildFont(test::tablesWithOutlines(outlines, true)));
}

// An empty outline gives a glyph with no outline.
const Bytes kEmpty;
// A triangle with a long edge and a curve: deltas of every size and sign.
const Bytes kTriangle = simpleGlyph({{{10, 20}, {610, 20}, {300, -500, false}, {300, 20}}});

std::vector<RawPoint> rounded(const QuadraticContour& contour) {
    std::vector<RawPoint> points;
    for (const OutlinePoint& p : contour)
        points.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), p.onCurve});
    return points;
}

// EXPECT_EQ on point vectors needs this equality.
bool operator==(const RawPoint& a, const RawPoint& b) {
    return a.x == b.x && a.y == b.y && a.onCurve == b.onCurve;
}

TEST(GlyphContoursTest, ReadsSimpleGlyphsPointForPoint) {
    // The repeated (0, 0) is written with zero deltas and is expected to be kept, not merged.
    const Bytes twoContours = simpleGlyph({{{0, 0}, {0, 0}, {5, 0}}, {{-300, 700, false}, {-300, 700}}});
    const TrueTypeFont font = fontWith({kEmpty, kTriangle, twoContours});
    const auto triangle = glyphContours(font, 1);
    ASSERT_EQ(triangle.size(), 1u);
    EXPECT_EQ(rounded(triangle[0]),
              (std::vector<RawPoint>{{10, 20}, {610, 20}, {300, -500, false}, {300, 20}}));
    const auto two = glyphContours(font, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(rounded(two[0]), (std::vector<RawPoint>{{0, 0}, {0, 0}, {5, 0}}));
    EXPECT_EQ(rounded(two[1]), (std::vector<RawPoint>{{-300, 700, false}, {-300, 700}}));
    EXPECT_TRUE(glyphContours(font, 0).empty());  // no outline, as a space
}

TEST(GlyphContoursTest, PlacesCompositeComponents) {
    struct Case {
        const char* what;
        Part part;
        RawPoint firstPoint;  // (10, 20) of the triangle, placed
    };
    // The triangle's first point is (10, 20). Offsets add directly: (10 - 7, 20 + 100) = (3, 120).
    // Scales apply before the offset: 10 * 1.5 + 4 = 19 and 20 * -1 = -20. The matrix {0, 1, 1, 0}
    // swaps x and y, giving (20, 10).
    const Case cases[] = {
        {"byte offsets", {1, -7, 100}, {3, 120}},
        {"word offsets", {1, 1000, -2000, true}, {1010, -1980}},
        {"one scale", {1, 0, 0, false, {0.5}}, {5, 10}},
        {"x and y scales", {1, 4, 0, false, {1.5, -1}}, {19, -20}},
        {"two by two", {1, 0, 0, false, {0, 1, 1, 0}}, {20, 10}},
    };
    for (const Case& c : cases) {
        const TrueTypeFont font = fontWith({kEmpty, kTriangle, compositeGlyph({c.part})});
        const auto contours = glyphContours(font, 2);
        ASSERT_EQ(contours.size(), 1u) << c.what;
        EXPECT_EQ(rounded(contours[0])[0], c.firstPoint) << c.what;
    }
    // Nested composites compose their placements: moved, then scaled by the outer one.
    const TrueTypeFont nested = fontWith({kEmpty, kTriangle, compositeGlyph({{1, 10, 0}}),
                                          compositeGlyph({{2, 0, 0, false, {1.5}}, {1, 0, 50}})});
    // Glyph 2 moves the triangle to (20, 20), and glyph 3 scales that by 1.5 to (30, 30). Glyph
    // 3's second part adds (0, 50) to the triangle, giving (10, 70).
    const auto contours = glyphContours(nested, 3);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(rounded(contours[0])[0], (RawPoint{30, 30}));
    EXPECT_EQ(rounded(contours[1])[0], (RawPoint{10, 70}));
}

// A glyph that reads without throwing yields "(read)", so a missed refusal shows as a mismatch.
std::string failure(const TrueTypeFont& font, std::uint16_t glyph) {
    try {
        glyphContours(font, glyph);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(read)";
}

// Each outline is one a hostile font could hold; each is refused in the
// font's one sentence instead of reading outside it, looping or growing
// without end.
TEST(GlyphContoursTest, RefusesHostileOutlines) {
    Bytes truncated = kTriangle;
    // The triangle is 28 bytes, so cutting six removes all of its y bytes and the last x byte.
    truncated.resize(truncated.size() - 6);
    Bytes repeatPastEnd = simpleGlyph({{{0, 0}, {1, 1}}});
    // Offset 14 is the first flag, after the 10-byte header, one endPts entry and the instruction
    // length. 0x08 is the repeat bit, and the following byte is its count.
    repeatPastEnd[10 + 2 + 2] = 0x01 | 0x08;  // first flag repeated ...
    repeatPastEnd[10 + 2 + 2 + 1] = 5;        // ... five more times, past the two points
    ByteWriter backwards;
    // Two contours end at points 3 and then 1, followed by an instruction length of 0 and no
    // flags.
    backwards.i16(2).i16(0).i16(0).i16(0).i16(0).u16(3).u16(1).u16(0);
    ByteWriter tooManyPoints;  // claims 20,001 points and holds none
    tooManyPoints.i16(1).i16(0).i16(0).i16(0).i16(0).u16(20'000).u16(0);
    Bytes cutShort = compositeGlyph({{1}, {1}});
    // Each component here is 6 bytes, so cutting 4 leaves the second component, announced by the
    // first, with only its flags.
    cutShort.resize(cutShort.size() - 4);
    // Glyph 3 uses glyph 2 twice, so 2 * (kMaxGlyphComponents / 2 + 1) components exceed the
    // limit.
    std::vector<Part> manyParts(kMaxGlyphComponents / 2 + 1, Part{1});
    std::vector<Bytes> chain = {kEmpty, kTriangle};
    // kMaxCompositeDepth + 1 composites, each wrapping the previous glyph, so the last one sits
    // one level past the limit above the triangle.
    for (int depth = 0; depth <= kMaxCompositeDepth; ++depth)
        chain.push_back(compositeGlyph({{static_cast<std::uint16_t>(chain.size() - 1)}}));

    const struct {
        const char* what;
        std::vector<Bytes> outlines;
        std::uint16_t glyph;
    } cases[] = {
        {"coordinates cut short", {kEmpty, truncated}, 1},
        {"a repeat past the last point", {kEmpty, repeatPastEnd}, 1},
        {"end points running backwards", {kEmpty, backwards.bytes}, 1},
        {"more points than any glyph needs", {kEmpty, tooManyPoints.bytes}, 1},
        {"a composite of itself", {kEmpty, compositeGlyph({{1}})}, 1},
        {"composites in a circle", {kEmpty, compositeGlyph({{2}}), compositeGlyph({{1}})}, 1},
        {"a component the font lacks", {kEmpty, compositeGlyph({{9}})}, 1},
        {"nested too deep", chain, static_cast<std::uint16_t>(chain.size() - 1)},
        // Every level doubles: a few levels would be millions of components.
        {"components doubling each level",
         {kEmpty, kTriangle, compositeGlyph(manyParts), compositeGlyph({{2}, {2}})},
         3},
        {"a component list cut short", {kEmpty, cutShort}, 1},
    };
    // Each case gets a font of its own.
    for (const auto& c : cases)
        EXPECT_EQ(failure(fontWith(c.outlines), c.glyph), "The font file is damaged.") << c.what;
    // One level short of the limit still reads.
    chain.pop_back();
    EXPECT_EQ(glyphContours(fontWith(chain), static_cast<std::uint16_t>(chain.size() - 1)).size(), 1u);
}

QuadraticContour contourOf(const std::vector<RawPoint>& points) {
    QuadraticContour contour;
    // Test points become doubles with their on-curve flags.
    for (const RawPoint& p : points) contour.push_back({double(p.x), double(p.y), p.onCurve});
    return contour;
}

// Each case lists the contour and the cubic path expected: the start, then
// each segment's two controls and end.
TEST(CubicContoursTest, RaisesQuadraticCurvesExactly) {
    // Each line gets controls at a third and two thirds of the way: (0, 0) to (30, 0) gives (10,
    // 0) and (20, 0). A quadratic control Q between P0 and P2 becomes P0 + 2/3 (Q - P0) and P2 +
    // 2/3 (Q - P2), so (30, 60) gives (20, 40) and (40, 40). The path starts at the first on-curve
    // point, and with none it starts midway between the first two controls: (30, 0).
    const struct {
        const char* what;
        std::vector<RawPoint> contour;
        std::vector<CurvePoint> path;
    } cases[] = {
        {"straight edges",
         {{0, 0}, {30, 0}, {30, 60}},
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 20}, {30, 40}, {30, 60}, {20, 40}, {10, 20}, {0, 0}}},
        {"one curve",
         {{0, 0}, {30, 60, false}, {60, 0}},
         {{0, 0}, {20, 40}, {40, 40}, {60, 0}, {40, 0}, {20, 0}, {0, 0}}},
        {"two controls imply the point between",
         {{0, 0}, {0, 60, false}, {60, 60, false}, {60, 0}},
         {{0, 0}, {0, 40}, {10, 60}, {30, 60}, {50, 60}, {60, 40}, {60, 0}, {40, 0}, {20, 0}, {0, 0}}},
        {"starting off the curve",
         {{30, 60, false}, {60, 0}, {0, 0}},
         {{60, 0}, {40, 0}, {20, 0}, {0, 0}, {20, 40}, {40, 40}, {60, 0}}},
        {"no point on the curve",
         {{0, 0, false}, {60, 0, false}, {60, 60, false}, {0, 60, false}},
         {{30, 0},
          {50, 0},
          {60, 10},
          {60, 30},
          {60, 50},
          {50, 60},
          {30, 60},
          {10, 60},
          {0, 50},
          {0, 30},
          {0, 10},
          {10, 0},
          {30, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<CubicContour> cubic = toCubicContours({contourOf(c.contour)});
        ASSERT_EQ(cubic.size(), 1u) << c.what;
        // The path is flattened as the start followed by each segment's two controls and end, to
        // compare with the listed points.
        std::vector<CurvePoint> path{cubic[0].start};
        for (const CubicSegment& segment : cubic[0].segments)
            path.insert(path.end(), segment.begin(), segment.end());
        ASSERT_EQ(path.size(), c.path.size()) << c.what;
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_NEAR(path[i].x, c.path[i].x, 1e-9) << c.what << " point " << i;
            EXPECT_NEAR(path[i].y, c.path[i].y, 1e-9) << c.what << " point " << i;
        }
    }
    // A single point encloses nothing.
    EXPECT_TRUE(toCubicContours({contourOf({{5, 5}}), {}}).empty());
}

}  // namespace
}  // namespace quillet
