/*
 * Keeps the items in placement order and the selection as an id; remove, restore and clear drop a
 * selection whose item is gone. Neither clear nor restore resets nextId_.
 */
#include "ui/state/placed_items.h"

#include <algorithm>

namespace quillet {

std::vector<PlacedItem> PlacedItems::onPage(int page) const {
    std::vector<PlacedItem> onPage;
    for (const PlacedItem& item : items_)
        if (item.page == page) onPage.push_back(item);
    return onPage;
}

PlacedItem* PlacedItems::find(std::int64_t id) {
    auto found =
        std::find_if(items_.begin(), items_.end(), [id](const PlacedItem& item) { return item.id == id; });
    // The pointer is into the vector, so add, remove, restore or clear can leave it dangling.
    return found == items_.end() ? nullptr : &*found;
}

void PlacedItems::add(PlacedItem item) {
    // The id is read before the item is moved into the list.
    selectedId_ = item.id;
    items_.push_back(std::move(item));
}

void PlacedItems::remove(std::int64_t id) {
    std::erase_if(items_, [id](const PlacedItem& item) { return item.id == id; });
    if (selectedId_ == id) selectedId_.reset();
}

void PlacedItems::restore(std::vector<PlacedItem> items) {
    items_ = std::move(items);
    if (selectedId_ && !find(*selectedId_)) selectedId_.reset();
}

void PlacedItems::clear() {
    items_.clear();
    selectedId_.reset();
}

}  // namespace quillet
