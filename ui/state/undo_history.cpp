/*
 * Undo and redo each move one snapshot across and leave the caller's current state on the other
 * side; only push and clear forget the redo side.
 */
#include "ui/state/undo_history.h"

namespace quillet {

void UndoHistory::push(EditSnapshot before) {
    redone_.clear();
    keep(std::move(before));
}

std::optional<EditSnapshot> UndoHistory::undo(EditSnapshot current) {
    if (undone_.empty()) return std::nullopt;
    EditSnapshot newest = std::move(undone_.back());
    undone_.pop_back();
    redone_.push_back(std::move(current));
    return newest;
}

std::optional<EditSnapshot> UndoHistory::redo(EditSnapshot current) {
    if (redone_.empty()) return std::nullopt;
    EditSnapshot newest = std::move(redone_.back());
    redone_.pop_back();
    keep(std::move(current));
    return newest;
}

void UndoHistory::clear() {
    undone_.clear();
    redone_.clear();
}

void UndoHistory::keep(EditSnapshot snapshot) {
    undone_.push_back(std::move(snapshot));
    // Example: the 101st kept snapshot drops the oldest, so at most 100 undo steps remain; redo's
    // kept state goes through here too.
    if (undone_.size() > kMaxUndoSnapshots) undone_.pop_front();
}

}  // namespace quillet
