#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fonts/text_measure.h"
#include "fonts/truetype_font.h"

namespace quillet {

// The editor's font, PublicSans: the file's bytes, which a save embeds, and
// the font read from them, which measures text items. Each is loaded on
// first use and kept; one that could not be had is asked for again the next
// time.
class EditorFont {
public:
    // The file's bytes; throws a UserMessageError when they cannot be had.
    using Loader = std::function<std::vector<std::uint8_t>()>;

    explicit EditorFont(Loader load) : load_(std::move(load)) {}

    // Throws the loader's UserMessageError.
    const std::vector<std::uint8_t>& bytes();
    // Nothing when the font cannot be had: the operation that needed it stops, unseen.
    const TrueTypeFont* measuringFont();
    // The box of a text at a font size; only once measuringFont() gave a font.
    TextBoxSize measure(const std::string& text, double fontSize) const;

private:
    Loader load_;
    std::optional<std::vector<std::uint8_t>> bytes_;
    std::optional<TrueTypeFont> font_;
};

}  // namespace quillet
