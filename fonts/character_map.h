#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "fonts/big_endian_reader.h"

namespace quillet {

// Unicode code point to glyph id, expanded once so that each lookup is one
// hash access.
using CharacterMap = std::unordered_map<char32_t, std::uint16_t>;

// Reads the 'cmap' table that starts at `cmapOffset` of the file. A Windows
// UCS-4 format 12 subtable is preferred over any Unicode format 4 subtable;
// among subtables of one kind the last wins. Raises UserMessageError
// "The font has no Unicode character map." when neither kind is there, and
// OutOfBoundsRead when the table runs past the file.
CharacterMap readCharacterMap(const BigEndianReader& file, std::size_t cmapOffset);

}  // namespace quillet
