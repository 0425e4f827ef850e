#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/user_message_error.h"
#include "fonts/shaped_text.h"
#include "fonts/truetype_font.h"

namespace quillet {

// Shapes lines for the writer, which never shapes itself: the primary font
// (index 0) and the fallback fonts behind it. Implemented over HarfBuzz and
// FriBidi where those may be used; the writer sees only this.
class LineShaper {
public:
    virtual ~LineShaper() = default;

    // One line without line breaks, its runs left to right. A line the
    // primary font writes alone, left to right, is one run of font 0 with one
    // glyph per character from its character map.
    virtual ShapedLine shape(std::u16string_view line) = 0;
    // Where each cluster of a line starts (UTF-16 indices, ascending), in
    // the order it was typed: what a reader takes for one letter, widened to
    // what shaping draws as one. Comb cells and broken words keep clusters
    // whole.
    virtual std::vector<std::size_t> clusterStarts(std::u16string_view line) = 0;
    // The characters of a text no font has; line breaks never count.
    virtual std::vector<char32_t> unwritable(std::u16string_view text) = 0;
    // Why a font needed could not be read ("The … font that comes with
    // Quillet is missing."), or nothing.
    virtual std::optional<UserMessageError> loadFailure() = 0;
    // For each UTF-16 unit of the text, whether it is part of a strong
    // right-to-left letter (bidirectional class R or AL): Arabic and Hebrew
    // letters, not their marks, digits, spaces or punctuation.
    virtual std::vector<bool> rightToLeftLetters(std::u16string_view text) = 0;
    // A fallback font, already read by the shaping that used it.
    virtual const TrueTypeFont& font(std::size_t index) = 0;
    // The font's name without spaces, for the subset's BaseFont.
    virtual std::string postScriptName(std::size_t index) = 0;
};

}  // namespace quillet
