#include "ui/state/editor_font.h"

#include <QString>

#include "errors/user_message_error.h"

namespace quillet {

const std::vector<std::uint8_t>& EditorFont::bytes() {
    if (!bytes_) bytes_ = load_();
    return *bytes_;
}

const TrueTypeFont* EditorFont::measuringFont() {
    if (font_) return &*font_;
    try {
        font_ = parseTrueType(bytes());
    } catch (const UserMessageError&) {
        return nullptr;
    }
    return &*font_;
}

TextBoxSize EditorFont::measure(const std::string& text, double fontSize) const {
    return measureTextItem(*font_, QString::fromStdString(text).toStdU16String(), fontSize);
}

}  // namespace quillet
