#include "session/comparable_text.h"

#include <QString>
#include <algorithm>

#include "session/unicode_white_space.h"

namespace quillet {

namespace {

// Below the Greek letters: Latin, its extensions, the spacing modifiers and
// the combining accents.
constexpr char32_t kPastLatin = 0x0370;
// Latin Extended Additional: the precomposed letters of Vietnamese and others.
constexpr char32_t kLatinAdditionalFirst = 0x1E00, kLatinAdditionalLast = 0x1EFF;

bool isJoinerOrBidiMark(char32_t c) {
    return c == 0x061C                       // Arabic letter mark
           || (c >= 0x200B && c <= 0x200F)   // zero width space, non-joiner, joiner, LRM, RLM
           || (c >= 0x202A && c <= 0x202E)   // embeddings, overrides, pop
           || c == 0x2060                    // word joiner
           || (c >= 0x2066 && c <= 0x2069);  // isolates
}

}  // namespace

bool comparedExactly(std::u32string_view typed) {
    return std::all_of(typed.begin(), typed.end(), [](char32_t c) {
        return c < kPastLatin || (c >= kLatinAdditionalFirst && c <= kLatinAdditionalLast);
    });
}

std::u32string comparableText(std::u32string_view text) {
    std::u32string kept;
    kept.reserve(text.size());
    for (const char32_t c : text)
        if (!isJoinerOrBidiMark(c)) kept.push_back(c);
    const QString composed = QString::fromUcs4(kept.data(), static_cast<qsizetype>(kept.size()))
                                 .normalized(QString::NormalizationForm_C);
    return withoutWhiteSpace(composed.toStdU32String());
}

}  // namespace quillet
