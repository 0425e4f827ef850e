#pragma once

#include <string>
#include <string_view>

namespace quillet {

// Whether a typed text is looked for in a page's text exactly, all white
// space removed: a text of Latin letters, their accents and the common
// signs, as PublicSans writes it.
bool comparedExactly(std::u32string_view typed);

// A text as it is compared when not exactly, the same for the typed text and
// the page's: composed (NFC), without joiners, bidirectional marks and white
// space. The page gives a line's characters in the order they were typed.
std::u32string comparableText(std::u32string_view text);

}  // namespace quillet
