/*
 * Maps the items a user placed on pages to the draw records the writers consume, one record per
 * item in the same order, and names each item kind for display.
 */
#include "pdf/write/placed_item.h"

#include <algorithm>

namespace quillet {

namespace {

DrawRecord drawRecordOf(const PlacedItem& item) {
    switch (item.kind) {
        case ItemKind::signature:
        case ItemKind::initials: {
            InkDraw ink{item.page, item.x, item.y, item.width, item.height, {}, 0};
            if (item.ink) ink.strokes = item.ink->strokes;
            // Line width grows with the box, with the width capped at three heights so long thin
            // boxes keep fine lines. A 180 by 40 box gives 120/90 = 1.33. A 60 by 20 box gives
            // 0.67, which is raised to the 0.8 minimum.
            ink.lineWidth = std::max(std::min(item.width, 3 * item.height) / 90, kMinimumInkLineWidth);
            return ink;
        }
        case ItemKind::image:
            return ImageDraw{item.page,   item.x,         item.y,          item.width,
                             item.height, item.imageRgba, item.imageWidth, item.imageHeight};
        case ItemKind::text:
        case ItemKind::date:
            // Text starts one unit to the right of the item's left edge.
            return TextDraw{item.page, item.x + 1, item.y, item.text, item.fontSize};
        case ItemKind::check:
            return MarkDraw{item.page, item.x, item.y, item.width, MarkKind::check};
        case ItemKind::cross:
            return MarkDraw{item.page, item.x, item.y, item.width, MarkKind::cross};
    }
    // Reached only for a value outside the enumerators.
    return MarkDraw{};
}

}  // namespace

std::string_view itemKindLabel(ItemKind kind) {
    switch (kind) {
        case ItemKind::signature:
            return "Signature";
        case ItemKind::initials:
            return "Initials";
        case ItemKind::image:
            return "Signature image";
        case ItemKind::text:
            return "Text";
        case ItemKind::date:
            return "Date";
        case ItemKind::check:
            return "Check mark";
        case ItemKind::cross:
            return "Cross";
    }
    // Reached only for a value outside the enumerators.
    return "Text";
}

std::vector<DrawRecord> toDrawRecords(const std::vector<PlacedItem>& items) {
    std::vector<DrawRecord> records;
    records.reserve(items.size());
    for (const PlacedItem& item : items) records.push_back(drawRecordOf(item));
    return records;
}

}  // namespace quillet
