#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "pdf/write/placed_item.h"
#include "pdf/write/save_request.h"

namespace quillet {

// Steps kept for undo; the oldest goes when one more is taken.
constexpr size_t kMaxUndoSnapshots = 100;

// What one undo step brings back: the placed items and the form's answers.
// Copies share the items' ink and pixels, which are never changed in place,
// so a snapshot stays cheap.
struct EditSnapshot {
    std::vector<PlacedItem> items;
    FieldAnswers answers;
};

// The edits before each change, oldest first, and the edits undone, so that
// redo can bring them back until the next change.
class UndoHistory {
public:
    // The edits as they were before a change; the undone ones are forgotten.
    void push(EditSnapshot before);
    // The newest snapshot, taken off the history, with the edits as they are
    // now kept for redo; nothing when there is none.
    std::optional<EditSnapshot> undo(EditSnapshot current);
    // The newest undone snapshot, with the edits as they are now kept for
    // undo; nothing when there is none.
    std::optional<EditSnapshot> redo(EditSnapshot current);
    void clear();

    bool empty() const { return undone_.empty(); }
    size_t size() const { return undone_.size(); }
    bool canRedo() const { return !redone_.empty(); }

private:
    void keep(EditSnapshot snapshot);

    std::deque<EditSnapshot> undone_;
    std::vector<EditSnapshot> redone_;
};

}  // namespace quillet
