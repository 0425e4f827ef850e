#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/line_shaper.h"
#include "fonts/text_measure.h"
#include "fonts/truetype_font.h"

namespace quillet {

// Why a text cannot be written into the PDF.
struct TextRefusal {
    // The characters no font has, for the caller's sentence ("😀 ").
    std::string characters;
    // The sentence of a fallback font the text needs that could not be read;
    // when given, it is shown instead of the characters.
    std::optional<std::string> fontFailure;
};

// The editor's font, PublicSans: the file's bytes, which a save embeds, and
// the font read from them, which measures text items; and the session's
// shaper, which writes and measures what PublicSans cannot with the fallback
// fonts. Each is loaded on first use and kept; one that could not be had is
// asked for again the next time.
class EditorFont {
public:
    // The file's bytes; throws a UserMessageError when they cannot be had.
    using Loader = std::function<std::vector<std::uint8_t>()>;

    explicit EditorFont(Loader load, std::vector<std::filesystem::path> fontFolders = {})
        : load_(std::move(load)), fontFolders_(std::move(fontFolders)) {}

    // Throws the loader's UserMessageError.
    const std::vector<std::uint8_t>& bytes();
    // Nothing when the font cannot be had: the operation that needed it stops, unseen.
    const TrueTypeFont* measuringFont();
    // The box of a text at a font size; only once measuringFont() gave a font.
    TextBoxSize measure(const std::string& text, double fontSize) const;
    // The shaper over PublicSans and the fallback fonts; nothing without
    // font folders or before measuringFont() gave a font.
    std::shared_ptr<LineShaper> shaper() const { return shaper_; }
    // Why the text cannot be written, as the save would refuse it; nothing
    // when it can be. Only once measuringFont() gave a font.
    std::optional<TextRefusal> refusal(std::u16string_view text) const;

private:
    Loader load_;
    std::vector<std::filesystem::path> fontFolders_;
    std::optional<std::vector<std::uint8_t>> bytes_;
    std::optional<TrueTypeFont> font_;
    std::shared_ptr<LineShaper> shaper_;
};

}  // namespace quillet
