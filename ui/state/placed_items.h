#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/write/placed_item.h"
#include "ui/state/undo_history.h"

namespace quillet {

// The pixels of a picture item: RGBA, width × height × 4 bytes.
struct ItemPixels {
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The items placed on the open document's pages, in the order placed, with
// the one selected, the undo history of the list and the next id to give.
// An id is given once in a run: emptying the list for another document
// goes on counting.
class PlacedItems {
public:
    const std::vector<PlacedItem>& all() const { return items_; }
    std::vector<PlacedItem> onPage(int page) const;
    PlacedItem* find(std::int64_t id);
    std::optional<std::int64_t> selectedId() const { return selectedId_; }
    std::int64_t nextId() const { return nextId_; }
    const UndoHistory& undoHistory() const { return undoHistory_; }

    std::int64_t takeId() { return nextId_++; }
    void select(std::optional<std::int64_t> id) { selectedId_ = id; }
    // Adds the item at the end and selects it.
    void add(PlacedItem item);
    // Removes the item, and the selection when it was the one selected.
    void remove(std::int64_t id);

    // Keeps the list as it stands for undo.
    void takeSnapshot() { undoHistory_.push(items_); }
    // Brings back the newest snapshot; a selected item it does not hold is no
    // longer selected. False when there is none.
    bool undo();

    // Empties the list, the selection and the history.
    void clear();

private:
    std::vector<PlacedItem> items_;
    UndoHistory undoHistory_;
    std::optional<std::int64_t> selectedId_;
    std::int64_t nextId_ = 1;
};

}  // namespace quillet
