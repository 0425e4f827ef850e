#pragma once

#include <optional>

#include "pdf/write/date_style.h"
#include "pdf/write/placed_item.h"
#include "signatures/ink_drawing.h"
#include "signatures/stored_drawings.h"

namespace quillet {

class StoredDrawingsStore;

// The user's drawings: the signature and the initials, whether they are
// remembered on this device, and the style of new dates, which the stored
// record keeps with them. A change goes to the store at once: the record is
// written while remembering and removed when not. Without a store they live
// in memory only.
class UserDrawings {
public:
    explicit UserDrawings(StoredDrawingsStore* store) : store_(store) {}

    const SharedInkDrawing& signature() const { return signature_; }
    const SharedInkDrawing& initials() const { return initials_; }
    // The initials for an initials item, the signature for any other.
    const SharedInkDrawing& forKind(ItemKind kind) const;
    bool rememberOnDevice() const { return rememberOnDevice_; }
    DateStyle dateStyle() const { return dateStyle_; }

    // The initials for ItemKind::initials, the signature for any other kind.
    void set(ItemKind kind, InkDrawing drawing, bool remember);
    void forget();
    // Nothing is the long style.
    void setDateStyle(std::optional<DateStyle> style);

    // The record read at start-up, which is not written back: valid drawings
    // are taken, and remembering is on when at least one was there.
    void take(const StoredDrawings& record);

private:
    void writeStoredRecord() const;

    StoredDrawingsStore* store_;
    SharedInkDrawing signature_;
    SharedInkDrawing initials_;
    bool rememberOnDevice_ = false;
    DateStyle dateStyle_ = DateStyle::long_;
};

}  // namespace quillet
