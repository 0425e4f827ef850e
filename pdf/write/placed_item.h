#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/write/draw_records.h"
#include "signatures/ink_drawing.h"

namespace quillet {

enum class ItemKind { signature, initials, image, text, date, check, cross };

// The label a user sees for the kind ("Signature", "Check mark", ...).
std::string_view itemKindLabel(ItemKind kind);

// Whether items of the kind carry typed text (a text or a date), set in the
// embedded font and found again as text in the signed copy.
constexpr bool isTyped(ItemKind kind) {
    return kind == ItemKind::text || kind == ItemKind::date;
}

// One item on a page, in displayed page space. A plain value: copies share
// the ink drawing and the pixels, which are never changed in place.
struct PlacedItem {
    int64_t id = 0;
    ItemKind kind = ItemKind::text;
    int64_t page = 0;
    double x = 0, y = 0, width = 0, height = 0;
    std::string text;
    double fontSize = kDefaultFontSize;
    SharedInkDrawing ink;
    std::shared_ptr<const std::vector<std::uint8_t>> imageRgba;
    int64_t imageWidth = 0, imageHeight = 0;
};

// Thinnest ink line, in points.
constexpr double kMinimumInkLineWidth = 0.8;

std::vector<DrawRecord> toDrawRecords(const std::vector<PlacedItem>& items);

}  // namespace quillet
