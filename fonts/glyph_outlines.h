#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "fonts/truetype_font.h"

namespace quillet {

// The outline bytes of single glyphs. 'loca' is taken from the file as it
// stands, so a damaged font can give a range that runs backwards, past
// 'glyf', or an entry past 'loca' itself; each is checked before 'glyf' is
// sliced and raises OutOfBoundsRead, an internal error like the font's own
// out-of-file reads.
class GlyphOutlines {
public:
    // Raises OutOfBoundsRead when 'glyf' or 'loca' runs past the file.
    explicit GlyphOutlines(const TrueTypeFont& font);

    std::span<const std::uint8_t> of(std::uint16_t glyphId) const;

private:
    const TrueTypeFont* font_;
    std::span<const std::uint8_t> glyf_;
    std::size_t locaEntries_;
};

}  // namespace quillet
