#pragma once

#include <vector>

#include "fonts/line_shaper.h"
#include "fonts/truetype_font.h"
#include "pdf/read/page_tree.h"
#include "pdf/write/placed_item.h"

namespace quillet {

// Gives text and date items the box their text takes, as the editor does.
// Lines PublicSans cannot write alone are measured as the shaper shapes them.
void measureTypedItems(std::vector<PlacedItem>& items, const TrueTypeFont& font,
                       LineShaper* shaper = nullptr);

// Refuses, with a sentence naming the item and the page, an item whose box
// lies wholly outside its page ("The text item 2 lies wholly outside page 1
// (612 × 792 points).").
void requireItemsOnTheirPages(const std::vector<PlacedItem>& items, const std::vector<PageSize>& pageSizes);

}  // namespace quillet
