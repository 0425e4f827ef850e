#include "ui/state/undo_history.h"

namespace quillet {

void UndoHistory::push(std::vector<PlacedItem> items) {
    snapshots_.push_back(std::move(items));
    if (snapshots_.size() > kMaxUndoSnapshots) snapshots_.pop_front();
}

std::optional<std::vector<PlacedItem>> UndoHistory::pop() {
    if (snapshots_.empty()) return std::nullopt;
    std::vector<PlacedItem> newest = std::move(snapshots_.back());
    snapshots_.pop_back();
    return newest;
}

}  // namespace quillet
