/*
 * Finds grapheme cluster starts with a few local rules. A code point joins the cluster before it
 * if it is a mark, joiner or tag, if it continues a Hangul syllable, or if it is a consonant a
 * virama links to. Each rule looks only at the previous code point, or, past a joiner, at the one
 * before that.
 */
#include "text/grapheme_clusters.h"

#include <hb.h>

#include "text/code_points.h"

namespace quillet {

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

enum class Jamo { none, leading, vowel, trailing, syllableLv, syllableLvt };

Jamo jamoOf(char32_t c) {
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::leading;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::vowel;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::trailing;
    // Precomposed syllables come in groups of 28, one for each trailing jamo plus one for none; a
    // remainder of 0 means no trailing consonant, so 0xAC00 is LV and 0xAC01 is LVT.
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::syllableLv : Jamo::syllableLvt;
    return Jamo::none;
}

// The rules of Hangul syllables: L × (L | V | LV | LVT), (LV | V) × (V | T),
// (LVT | T) × T.
bool sameSyllable(char32_t before, char32_t c) {
    const Jamo a = jamoOf(before), b = jamoOf(c);
    switch (a) {
        case Jamo::leading:
            return b == Jamo::leading || b == Jamo::vowel || b == Jamo::syllableLv || b == Jamo::syllableLvt;
        case Jamo::vowel:
        case Jamo::syllableLv:
            return b == Jamo::vowel || b == Jamo::trailing;
        case Jamo::trailing:
        case Jamo::syllableLvt:
            return b == Jamo::trailing;
        default:
            return false;
    }
}

bool isVirama(char32_t c) {
    return c == 0x094D || c == 0x09CD || c == 0x0ACD || c == 0x0B4D || c == 0x0C4D || c == 0x0D4D;
}

// A virama (perhaps followed by a joiner) and a consonant of its own script
// make a conjunct, one letter to a reader.
bool linksConsonant(const std::vector<CodePoint>& points, std::size_t i) {
    // Only called with i > 0, so before is valid. A joiner between virama and consonant is looked
    // past when something precedes it.
    std::size_t before = i - 1;
    if (points[before].value == kZeroWidthJoiner && before > 0) --before;
    const char32_t virama = points[before].value, c = points[i].value;
    // The shift keeps both in one 128-code-point block: 0x094D >> 7 and 0x0915 >> 7 are both 0x12.
    return isVirama(virama) && c >> 7 == virama >> 7 &&
           hb_unicode_general_category(hb_unicode_funcs_get_default(), c) ==
               HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER;
}

bool extendsWhatPrecedes(char32_t c) {
    if (c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) return true;
    if (c >= 0xE0020 && c <= 0xE007F) return true;  // tags
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::size_t> graphemeStarts(std::u16string_view text) {
    const std::vector<CodePoint> points = codePoints(text);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i].value;
        const bool joins = i > 0 && (extendsWhatPrecedes(c) || sameSyllable(points[i - 1].value, c) ||
                                     linksConsonant(points, i));
        // Offsets are pushed, not indices, so the low half of a surrogate pair is never a start.
        if (!joins) starts.push_back(points[i].offset);
    }
    return starts;
}

}  // namespace quillet
