#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/write/placed_item.h"

namespace quillet {

// The pixels of a picture item: RGBA, width × height × 4 bytes.
struct ItemPixels {
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The items placed on the open document's pages, in the order placed, with
// the one selected and the next id to give.
// An id is given once in a run: emptying the list for another document
// goes on counting.
class PlacedItems {
public:
    const std::vector<PlacedItem>& all() const { return items_; }
    std::vector<PlacedItem> onPage(int page) const;
    PlacedItem* find(std::int64_t id);
    std::optional<std::int64_t> selectedId() const { return selectedId_; }
    std::int64_t nextId() const { return nextId_; }

    std::int64_t takeId() { return nextId_++; }
    void select(std::optional<std::int64_t> id) { selectedId_ = id; }
    // Adds the item at the end and selects it.
    void add(PlacedItem item);
    // Removes the item, and the selection when it was the one selected.
    void remove(std::int64_t id);

    // Puts a list kept earlier in place; a selected item it does not hold is
    // no longer selected.
    void restore(std::vector<PlacedItem> items);

    // Empties the list and the selection.
    void clear();

private:
    std::vector<PlacedItem> items_;
    std::optional<std::int64_t> selectedId_;
    std::int64_t nextId_ = 1;
};

}  // namespace quillet
