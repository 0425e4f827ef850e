#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "signatures/ink_drawing.h"

namespace quillet {

enum class MarkKind { check, cross };

// The font size of a new text or date item, in points.
constexpr double kDefaultFontSize = 12;
// The side of a new check mark or cross, in points.
constexpr double kMarkSide = 14;

// What the save draws for each placed item; positions in displayed page space.
struct TextDraw {
    int64_t page = 0;
    double x = 0, y = 0;
    std::string text;  // UTF-8; lines separated by "\n"
    double fontSize = kDefaultFontSize;
};

struct ImageDraw {
    int64_t page = 0;
    double x = 0, y = 0, width = 0, height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;
    int64_t pixelWidth = 0, pixelHeight = 0;
};

// Strokes are drawn as lines lineWidth wide; outlines (a typed signature's)
// are filled.
struct InkDraw {
    int64_t page = 0;
    double x = 0, y = 0, width = 0, height = 0;
    std::vector<InkStroke> strokes;
    double lineWidth = 1;
    std::vector<InkOutline> outlines{};
};

struct MarkDraw {
    int64_t page = 0;
    double x = 0, y = 0;
    double size = 14;
    MarkKind mark = MarkKind::check;
};

using DrawRecord = std::variant<TextDraw, ImageDraw, InkDraw, MarkDraw>;

}  // namespace quillet
