#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "pdf/write/placed_item.h"

namespace quillet {

// Snapshots kept for undo; the oldest goes when one more is taken.
constexpr size_t kMaxUndoSnapshots = 100;

// Copies of the item list, oldest first. Copies share the items' ink and
// pixels, which are never changed in place, so a snapshot stays cheap.
class UndoHistory {
public:
    void push(std::vector<PlacedItem> items);
    // The newest snapshot, taken off the history; nothing when it is empty.
    std::optional<std::vector<PlacedItem>> pop();
    void clear() { snapshots_.clear(); }

    bool empty() const { return snapshots_.empty(); }
    size_t size() const { return snapshots_.size(); }
    const std::deque<std::vector<PlacedItem>>& snapshots() const { return snapshots_; }

private:
    std::deque<std::vector<PlacedItem>> snapshots_;
};

}  // namespace quillet
