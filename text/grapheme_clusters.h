#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillet {

// Where each grapheme cluster of a text starts (UTF-16 indices, ascending;
// the first is 0 unless the text is empty): what a reader takes for one
// letter. A combining or spacing mark, a joiner, a variation selector or a
// tag stays with what comes before it, as do the jamo of one Hangul
// syllable and the consonants a virama joins into a conjunct (Devanagari,
// Bengali and their neighbours). A mark at the start of the text, with nothing to stay with, is
// a cluster of its own.
std::vector<std::size_t> graphemeStarts(std::u16string_view text);

}  // namespace quillet
