/*
 * Holds the two drawings as shared, read-only InkDrawings; set and forget always reach the store,
 * setDateStyle only while remembering, take never. writeStoredRecord writes the whole record or
 * removes it.
 */
#include "ui/state/user_drawings.h"

#include <QString>
#include <memory>

#include "signatures/stored_drawings_store.h"

namespace quillet {

const SharedInkDrawing& UserDrawings::forKind(ItemKind kind) const {
    return kind == ItemKind::initials ? initials_ : signature_;
}

void UserDrawings::set(ItemKind kind, InkDrawing drawing, bool remember) {
    auto shared = std::make_shared<const InkDrawing>(std::move(drawing));
    (kind == ItemKind::initials ? initials_ : signature_) = std::move(shared);
    // The remember choice covers both drawings: setting one with remember false removes the stored
    // record, the other drawing with it.
    rememberOnDevice_ = remember;
    writeStoredRecord();
}

void UserDrawings::forget() {
    signature_.reset();
    initials_.reset();
    rememberOnDevice_ = false;
    writeStoredRecord();
}

void UserDrawings::setDateStyle(std::optional<DateStyle> style) {
    dateStyle_ = style.value_or(DateStyle::long_);
    if (rememberOnDevice_) writeStoredRecord();
}

void UserDrawings::take(const StoredDrawings& record) {
    signature_ = record.signature;
    initials_ = record.initials;
    rememberOnDevice_ = signature_ || initials_;
    if (record.dateStyle)
        dateStyle_ = dateStyleFromName(record.dateStyle->toStdString()).value_or(dateStyle_);
}

void UserDrawings::writeStoredRecord() const {
    if (!store_) return;
    if (!rememberOnDevice_) {
        store_->remove();
        return;
    }
    store_->write(StoredDrawings{signature_, initials_, QString::fromLatin1(dateStyleName(dateStyle_))});
}

}  // namespace quillet
