/*
 * Turns a typed name into a typed InkDrawing built from the face's glyph outlines. typedSignature
 * tidies the name, checks its length and that the font has every character, then setName lays the
 * glyphs' cubic contours along one baseline while counting points against kMaxTypedOutlinePoints.
 * drawingOf takes their bounding box plus a margin, maps every point into a 0 to 1 box with y
 * turned downward, rounds to the stored precision and records the box's aspect ratio.
 */
#include "signatures/typed_signature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "errors/user_message_error.h"
#include "fonts/cubic_contours.h"
#include "fonts/text_encoding.h"
#include "signatures/ink_json.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

// Room around the outlines, in em: a flourish is not cut by the box's edge.
constexpr double kMarginEm = 0.05;

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x00A0 || c == 0x3000;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Starts inverted so the first add sets all four sides; with no points added it would stay
// inverted, which is why an empty contour list is refused before drawingOf.
struct Box {
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();

    void add(CurvePoint p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

// Rounds to the nearest 1/kOutlineJsonScale, so a drawing read back from storage matches the one
// made.
double quantised(double value) {
    return std::round(value * kOutlineJsonScale) / kOutlineJsonScale;
}

// The name's glyphs as cubic contours in font units, each moved along by
// the advances of the glyphs before it.
std::vector<CubicContour> setName(const TrueTypeFont& font, std::u16string_view name) {
    std::vector<CubicContour> contours;
    std::size_t points = 0;
    double pen = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::uint16_t glyph = font.glyphFor(nextCodePoint(name, i)).value_or(0);
        for (CubicContour& contour : toCubicContours(glyphContours(font, glyph))) {
            // A contour costs its start point plus three per cubic segment, so four segments count
            // 13; the total is checked before the contour is kept.
            points += 1 + 3 * contour.segments.size();
            if (points > kMaxTypedOutlinePoints)
                throw UserMessageError(ErrorKind::beyondLimits,
                                       "This name is too elaborate in this style to be a signature.");
            contour.start.x += pen;
            for (CubicSegment& segment : contour.segments)
                for (CurvePoint& point : segment) point.x += pen;
            contours.push_back(std::move(contour));
        }
        // The pen moves by each advance even for a glyph without contours, so a space shifts the
        // glyphs after it.
        pen += font.advanceWidth(glyph);
    }
    return contours;
}

InkDrawing drawingOf(const std::vector<CubicContour>& contours, double margin) {
    Box box;
    for (const CubicContour& contour : contours) {
        box.add(contour.start);
        for (const CubicSegment& segment : contour.segments)
            for (const CurvePoint& point : segment) box.add(point);
    }
    const double width = box.right - box.left + 2 * margin;
    const double height = box.top - box.bottom + 2 * margin;
    const auto normalised = [&](CurvePoint p) {
        // Font y grows upward and drawing y downward, hence top minus y. Example: outlines
        // spanning 0 to 1000 units with margin 50 give width 1100, so x = 0 maps to 50/1100 ≈
        // 0.045 and x = 1000 to about 0.955.
        return InkPoint{quantised((p.x - box.left + margin) / width),
                        quantised((box.top + margin - p.y) / height)};
    };
    InkDrawing drawing;
    drawing.kind = InkKind::typed;
    drawing.aspect = width / height;
    for (const CubicContour& contour : contours) {
        InkOutline outline{normalised(contour.start)};
        for (const CubicSegment& segment : contour.segments)
            for (const CurvePoint& point : segment) outline.push_back(normalised(point));
        drawing.outlines.push_back(std::move(outline));
    }
    return drawing;
}

}  // namespace

std::u16string tidyTypedName(std::u16string_view name) {
    std::u16string tidy;
    bool spacePending = false;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = nextCodePoint(name, i);
        if (isSpace(c)) {
            // A space is only remembered and written before the next kept character, so leading
            // and trailing runs vanish: "  Ann \t Lee \n" becomes "Ann Lee". This test precedes
            // isControl because tab, line feed and return are control characters too.
            spacePending = !tidy.empty();
            continue;
        }
        if (isControl(c)) continue;
        if (spacePending) tidy += u' ';
        spacePending = false;
        appendUtf16(tidy, c);
    }
    return tidy;
}

InkDrawing typedSignature(const HandwritingFace& face, std::u16string_view name) {
    const std::u16string tidy = tidyTypedName(name);
    if (tidy.empty()) throw UserMessageError(ErrorKind::unsupported, kEmptyNameMessage);
    std::size_t characters = 0;
    // Counts code points, so a surrogate pair counts as one character.
    for (std::size_t i = 0; i < tidy.size(); ++characters) nextCodePoint(tidy, i);
    if (characters > kMaxTypedNameCharacters)
        throw UserMessageError(ErrorKind::beyondLimits, kLongNameMessage);
    const std::vector<char32_t> missing = missingCharacters(*face.font, tidy);
    if (!missing.empty())
        throw UserMessageError(ErrorKind::unsupported, face.label + " cannot write these characters: " +
                                                           missingCharactersText(missing));
    const std::vector<CubicContour> contours = setName(*face.font, tidy);
    // A name whose glyphs all lack outlines yields no contours, which would leave the box
    // inverted.
    if (contours.empty()) throw UserMessageError(ErrorKind::unsupported, kEmptyNameMessage);
    // The margin is 0.05 em in font units: with 2048 units per em, 102.4 on every side.
    InkDrawing drawing = drawingOf(contours, kMarginEm * face.font->unitsPerEm());
    drawing.face = face.name;
    drawing.name = utf16ToUtf8(tidy);
    return drawing;
}

}  // namespace quillet
