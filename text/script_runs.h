#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/code_points.h"

namespace quillet {

// The script a character is written in, as an ISO 15924 tag ('Arab').
struct CharacterScript {
    std::uint32_t tag = 0;
    // The character belongs to no script of its own (a space, a digit,
    // punctuation, a combining mark): it took the script of its neighbours.
    bool shared = false;
};

// The script of each character. Characters shared by scripts take the script
// of the character before them, or at the start that of the first character
// after them with a script of its own; a text of shared characters only is
// 'Zyyy' (common) throughout.
std::vector<CharacterScript> characterScripts(const std::vector<CodePoint>& text);

// "Arab" for 'Arab'.
std::string scriptName(std::uint32_t tag);

}  // namespace quillet
