/*
 * Loads the editor font lazily: its bytes are read at first need and kept, measuringFont parses
 * them once, and when font folders are given it also builds a shaper over the fallback fonts.
 * measure and refusal dereference the parsed font, so measuringFont must have returned a font
 * first.
 */
#include "ui/state/editor_font.h"

#include <QString>

#include "errors/user_message_error.h"
#include "fonts/text_encoding.h"
#include "text/shipped_shaper.h"

namespace quillet {

const std::vector<std::uint8_t>& EditorFont::bytes() {
    // A loader that throws caches nothing, so the next call tries again.
    if (!bytes_) bytes_ = load_();
    return *bytes_;
}

const TrueTypeFont* EditorFont::measuringFont() {
    if (font_) return &*font_;
    try {
        font_ = parseTrueType(bytes());
    } catch (const UserMessageError&) {
        // Nothing is kept on failure, so a later call tries again.
        return nullptr;
    }
    if (!fontFolders_.empty())
        shaper_ = shippedShaper(std::make_shared<const TrueTypeFont>(*font_), fontFolders_);
    return &*font_;
}

TextBoxSize EditorFont::measure(const std::string& text, double fontSize) const {
    return measureTextItem(*font_, QString::fromStdString(text).toStdU16String(), fontSize, shaper_.get());
}

std::optional<TextRefusal> EditorFont::refusal(std::u16string_view text) const {
    // With a shaper, the characters it cannot write; without, those the font alone lacks.
    const std::vector<char32_t> missing =
        shaper_ ? shaper_->unwritable(text) : missingCharacters(*font_, text);
    if (missing.empty()) return std::nullopt;
    TextRefusal refusal{missingCharactersText(missing), std::nullopt};
    // The refusal also tells why a fallback font could not be loaded.
    if (shaper_)
        if (const std::optional<UserMessageError> failure = shaper_->loadFailure())
            refusal.fontFailure = failure->message();
    return refusal;
}

}  // namespace quillet
