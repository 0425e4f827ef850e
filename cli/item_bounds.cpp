/*
 * Prepares placed items for saving: typed items get a box sized from their text and font, then
 * each item on an existing page is checked to overlap that page at least in part.
 */
#include "cli/item_bounds.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "errors/user_message_error.h"
#include "fonts/text_measure.h"
#include "pdf/write/pdf_serializer.h"

namespace quillet {

namespace {

std::string itemName(const PlacedItem& item) {
    std::string label(itemKindLabel(item.kind));
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return "The " + label + " item " + std::to_string(item.id);
}

}  // namespace

// Only the width and height of typed items change; the text reaches the measurer as UTF-16,
// converted through QString.
void measureTypedItems(std::vector<PlacedItem>& items, const TrueTypeFont& font, LineShaper* shaper) {
    for (PlacedItem& item : items) {
        if (!isTyped(item.kind)) continue;
        const TextBoxSize box =
            measureTextItem(font, QString::fromStdString(item.text).toStdU16String(), item.fontSize, shaper);
        item.width = box.width;
        item.height = box.height;
    }
}

void requireItemsOnTheirPages(const std::vector<PlacedItem>& items, const std::vector<PageSize>& pageSizes) {
    for (const PlacedItem& item : items) {
        // One-based in the message, while item.page counts from zero.
        const auto pageNumber = std::to_string(item.page + 1);
        // An item on a page the document lacks is the save's to refuse.
        if (item.page < 0 || static_cast<size_t>(item.page) >= pageSizes.size()) continue;
        const PageSize& page = pageSizes[static_cast<size_t>(item.page)];
        // Touching an edge counts as outside: on a 612 × 792 page, an item at x 612 or one at x
        // -50 with width 50 is refused, while one at x -50 with width 60 stays.
        const bool outside = item.x >= page.width || item.y >= page.height || item.x + item.width <= 0 ||
                             item.y + item.height <= 0;
        if (!outside) continue;
        const std::string size = formatNumber(page.width) + " × " + formatNumber(page.height) + " points";
        throw UserMessageError(ErrorKind::unsupported, itemName(item) + " lies wholly outside page " +
                                                           pageNumber + " (" + size + ").");
    }
}

}  // namespace quillet
