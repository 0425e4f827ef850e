/*
 * Adapts a shared FontSet to the LineShaper interface. Each method forwards to the set or to the
 * line-shaping functions, and the shared_ptr keeps the set alive as long as the shaper.
 */
#pragma once

#include <memory>

#include "fonts/line_shaper.h"
#include "text/font_set.h"

namespace quillet {

// The writer's shaper over a session's fonts.
class FontSetShaper : public LineShaper {
public:
    explicit FontSetShaper(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

    ShapedLine shape(std::u16string_view line) override;
    std::vector<std::size_t> clusterStarts(std::u16string_view line) override;
    std::vector<char32_t> unwritable(std::u16string_view text) override;
    std::vector<bool> rightToLeftLetters(std::u16string_view text) override;
    std::optional<UserMessageError> loadFailure() override { return fonts_->loadFailure(); }
    const TrueTypeFont& font(std::size_t index) override { return fonts_->font(index); }
    std::string postScriptName(std::size_t index) override;

private:
    std::shared_ptr<FontSet> fonts_;
};

}  // namespace quillet
