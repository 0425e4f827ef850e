/*
 * Wraps FriBidi for the line shaper: embedding levels for each character of a paragraph, and
 * per-code-point tests of bidirectional class and mirroring.
 */
#include "text/bidi_levels.h"

#include <fribidi.h>

namespace quillet {

std::vector<std::uint8_t> bidiLevels(const std::vector<CodePoint>& text) {
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> characters;
    characters.reserve(text.size());
    for (const CodePoint& point : text) characters.push_back(point.value);
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(characters.data(), length, types.data());
    // Bracket types are derived from the bidi types, so this call must follow
    // fribidi_get_bidi_types. They let paired brackets resolve to one level.
    fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
    // FRIBIDI_PAR_ON asks FriBidi to take the paragraph direction from its first strong character.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // A result of 0 means FriBidi could not resolve the levels (out of
    // memory): the text is then drawn left to right as it stands.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0)
        return std::vector<std::uint8_t>(text.size(), 0);
    return std::vector<std::uint8_t>(levels.begin(), levels.end());
}

bool needsBidi(char32_t codePoint) {
    const FriBidiCharType type = fribidi_get_bidi_type(codePoint);
    // AN is included because Arabic numbers get a raised level even in a left-to-right paragraph,
    // with no right-to-left letter present.
    return FRIBIDI_IS_RTL(type) || FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) ||
           type == FRIBIDI_TYPE_AN;
}

bool isRightToLeftLetter(char32_t codePoint) {
    const FriBidiCharType type = fribidi_get_bidi_type(codePoint);
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

char32_t mirrored(char32_t codePoint) {
    FriBidiChar mirror = codePoint;
    return fribidi_get_mirror_char(codePoint, &mirror) ? mirror : codePoint;
}

}  // namespace quillet
