/*
 * Carries out the session's queries and edits. Edits that add, retext, delete or answer first
 * record the edits as they stand through pushUndo, then change items or answers, keep item boxes
 * on the page and emit changed(); a bare page turn emits pageChanged() instead. The constructor
 * ties changed() to followAnswers, so any change asks the answer preview for a new copy when the
 * answers differ from those last asked for. Text and date items are measured with the editor font;
 * when it cannot be loaded they are not made. Undo and redo swap whole snapshots of items and
 * answers.
 */
#include "ui/state/editing_session.h"

#include <algorithm>

#include "errors/user_message_error.h"
#include "ui/state/item_geometry.h"

namespace quillet {

namespace {

constexpr char kPdfExtension[] = ".pdf";
constexpr char kDefaultOutputStem[] = "document";

// Check and cross marks keep their tool armed after placement, so several can be dropped in a row;
// every other kind disarms in placeItem.
bool staysArmed(ItemKind kind) {
    return kind == ItemKind::check || kind == ItemKind::cross;
}

// Drops every '\r', so a CRLF line end becomes a bare '\n'.
std::string withoutCarriageReturns(const std::string& text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != '\r'; });
    return kept;
}

// The returned measure holds a reference to the font, so it must not outlive the font it was made
// from.
TextMeasure measuringWith(EditorFont& font) {
    return [&font](const std::string& text, double size) { return font.measure(text, size); };
}

}  // namespace

EditingSession::EditingSession(SessionServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      drawings_(services_.drawingsStore),
      font_(services_.loadFont, services_.fontFolders),
      preview_(services_.engine) {
    // Runs on every change; followAnswers returns at once when the answers equal the newest asked
    // for, so edits to items alone make no copy.
    connect(this, &EditingSession::changed, this, &EditingSession::followAnswers);
    // Told after the change that asked for it has been shown.
    connect(&preview_, &AnswerPreview::copyReady, this, &EditingSession::pagePicturesChanged,
            Qt::QueuedConnection);
}

EditingSession::~EditingSession() = default;

const std::vector<HandwritingFace>& EditingSession::handwritingFaces() {
    // Asked once: the result is kept, and with no loader an empty list is kept. A loader that
    // throws leaves nothing kept, so the next call asks again.
    if (!handwritingFaces_)
        handwritingFaces_ = services_.loadHandwritingFaces ? services_.loadHandwritingFaces()
                                                           : std::vector<HandwritingFace>{};
    return *handwritingFaces_;
}

// ---- Queries ----

int EditingSession::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

PageSize EditingSession::pageSize(int page) const {
    // No document or a page out of range gives a default PageSize rather than failing.
    if (!document_ || page < 0 || static_cast<size_t>(page) >= document_->pageSizes().size()) return {};
    return document_->pageSizes()[static_cast<size_t>(page)];
}

std::vector<FormField> EditingSession::fillableFields() const {
    std::vector<FormField> fillable;
    // Hidden fields and those acceptsAnswer refuses are left out.
    for (const FormField& field : fields_)
        if (acceptsAnswer(field) && !field.hidden) fillable.push_back(field);
    return fillable;
}

std::string EditingSession::currentValue(const FormField& field) const {
    // An answer given in the session wins over the value the field was opened with.
    const std::string* answer = answers_.find(field.fullName);
    return answer ? *answer : field.value;
}

int EditingSession::emptyRequiredCount() const {
    int empty = 0;
    for (const FormField& field : fillableFields()) {
        if (!field.required) continue;
        const std::string value = currentValue(field);
        const bool button = field.kind == FieldKind::checkbox || field.kind == FieldKind::radio;
        // A box or radio counts as empty when its value is not an on-state; any other kind only
        // when its value is the empty string.
        if (button ? !isOnState(value) : value.empty()) ++empty;
    }
    return empty;
}

QString EditingSession::outputName() const {
    QString stem = fileName_;
    // sizeof counts the terminator, hence minus one: "Form.PDF" becomes "Form", then
    // "Form-signed.pdf"; a name that was only ".pdf" becomes "document-signed.pdf".
    if (stem.endsWith(kPdfExtension, Qt::CaseInsensitive)) stem.chop(qsizetype(sizeof(kPdfExtension) - 1));
    if (stem.isEmpty()) stem = kDefaultOutputStem;
    return stem + kSignedSuffix;
}

// ---- Editing ----

void EditingSession::armTool(ItemKind kind) {
    // Arming the kind already armed disarms it; either way the selection is cleared.
    armedKind_ = armedKind_ == kind ? std::nullopt : std::optional(kind);
    items_.select(std::nullopt);
    emit changed();
}

void EditingSession::selectItem(std::optional<std::int64_t> id) {
    // Selecting disarms the tool, so the next click on the page does not place an item.
    items_.select(id);
    armedKind_.reset();
    emit changed();
}

void EditingSession::goToPage(int page) {
    // Out of range or the same page: nothing changes and nothing is emitted.
    if (page < 0 || page >= pageCount() || page == currentPage_) return;
    currentPage_ = page;
    // With no selection only the page changed, so only pageChanged() is emitted and other screens
    // are not rebuilt.
    if (!items_.selectedId()) {
        emit pageChanged();
        return;
    }
    // The selection stays with its page, and every screen shows that it went.
    items_.select(std::nullopt);
    emit changed();
}

void EditingSession::pushUndo() {
    // Taken before the change, so undo returns to it. The revision bump makes hasUnsavedChanges
    // true, and the last save check no longer matches the edits.
    history_.push(currentEdits());
    ++editRevision_;
    lastCheck_.reset();
}

void EditingSession::undo() {
    // The edits as they stand are handed over so they can be redone; nothing happens when there is
    // nothing to undo.
    std::optional<EditSnapshot> before = history_.undo(currentEdits());
    if (!before) return;
    restoreEdits(std::move(*before));
}

void EditingSession::redo() {
    std::optional<EditSnapshot> after = history_.redo(currentEdits());
    if (!after) return;
    restoreEdits(std::move(*after));
}

// The revision is bumped here too, so even an undo back to the saved edits counts as unsaved.
void EditingSession::restoreEdits(EditSnapshot snapshot) {
    items_.restore(std::move(snapshot.items));
    answers_ = std::move(snapshot.answers);
    ++editRevision_;
    emit changed();
}

bool EditingSession::addItem(ItemKind kind, double x, double y, const ItemPixels& pixels) {
    if (!document_) return false;
    return placeItem(newItem(kind, pixels), x, y);
}

bool EditingSession::addTextItem(double x, double y, const std::string& text) {
    const std::string kept = withoutCarriageReturns(text);
    // Whitespace-only text is refused before any item is made.
    if (!document_ || QString::fromStdString(kept).trimmed().isEmpty()) return false;
    std::optional<PlacedItem> item = newItem(ItemKind::text, {});
    if (!item) return false;
    item->text = kept;
    // The box is sized from the text before placeItem centres it.
    remeasure(*item, measuringWith(font_));
    return placeItem(std::move(item), x, y);
}

bool EditingSession::placeItem(std::optional<PlacedItem> item, double x, double y) {
    if (!item) return false;
    // The undo step is kept before the item is added, so undo removes it.
    pushUndo();
    const PageSize page = pageSize(currentPage_);
    // Centred on the point and then clamped: a 40-wide item at x 100 starts at 80, then is moved
    // inward if it would leave the page.
    item->x = clampedOnPage(x - item->width / 2, item->width, page.width);
    item->y = clampedOnPage(y - item->height / 2, item->height, page.height);
    const ItemKind kind = item->kind;
    items_.add(std::move(*item));
    // The kind was read before the item was moved into items_.
    if (!staysArmed(kind)) armedKind_.reset();
    emit changed();
    return true;
}

std::optional<PlacedItem> EditingSession::newItem(ItemKind kind, const ItemPixels& pixels) {
    const PageSize page = pageSize(currentPage_);
    PlacedItem item;
    item.id = items_.takeId();
    item.kind = kind;
    item.page = currentPage_;
    item.width = item.height = kNewItemSide;
    item.fontSize = kDefaultFontSize;
    TextBoxSize box{item.width, item.height};

    switch (kind) {
        case ItemKind::signature:
        case ItemKind::initials: {
            const SharedInkDrawing& drawing = drawings_.forKind(kind);
            // Signatures and initials need a drawing of that kind; the box keeps the drawing's
            // aspect at the preferred width, fitted to the page.
            if (!drawing) return std::nullopt;
            item.ink = drawing;
            const double preferred = kind == ItemKind::initials ? kInitialsWidth : kSignatureWidth;
            box = drawingBoxSize(preferred, drawing->aspect, page);
            break;
        }
        case ItemKind::image:
            // An image needs pixels of at least 1 by 1.
            if (!pixels.rgba || pixels.width < 1 || pixels.height < 1) return std::nullopt;
            item.imageRgba = pixels.rgba;
            item.imageWidth = pixels.width;
            item.imageHeight = pixels.height;
            box = pictureBoxSize(static_cast<double>(pixels.width), static_cast<double>(pixels.height), page);
            break;
        case ItemKind::text:
        case ItemKind::date:
            item.text = kind == ItemKind::text ? std::string(kNewTextItemText)
                                               : formatDate(drawings_.dateStyle(), services_.today());
            // Text and dates return here: their size comes from measuring the text, not from the
            // box below.
            if (!font_.measuringFont()) return std::nullopt;
            remeasure(item, measuringWith(font_));
            return item;
        case ItemKind::check:
        case ItemKind::cross:
            // Marks are a fixed square whatever the page.
            box = {kMarkSide, kMarkSide};
            break;
    }
    item.width = box.width;
    item.height = box.height;
    return item;
}

void EditingSession::moveItem(std::int64_t id, double dx, double dy) {
    PlacedItem* item = items_.find(id);
    if (!item) return;
    const PageSize page = pageSize(static_cast<int>(item->page));
    // A move keeps no undo step of its own; a caller wanting one calls pushUndo first.
    item->x = clampedOnPage(item->x + dx, item->width, page.width);
    item->y = clampedOnPage(item->y + dy, item->height, page.height);
    emit changed();
}

void EditingSession::resizeItem(std::int64_t id, double width) {
    PlacedItem* item = items_.find(id);
    if (!item) return;
    const PageSize page = pageSize(static_cast<int>(item->page));
    // Typed items are resized through their font size; the others keep their aspect ratio.
    if (isTyped(item->kind)) {
        if (!font_.measuringFont()) return;
        resizeByFontSize(*item, width, page, measuringWith(font_));
    } else {
        resizeKeepingAspect(*item, width, page);
    }
    emit changed();
}

void EditingSession::setItemText(std::int64_t id, const std::string& text) {
    std::string kept = withoutCarriageReturns(text);
    // Blank text deletes the item, which keeps its own undo step.
    if (QString::fromStdString(kept).trimmed().isEmpty()) {
        deleteItem(id);
        return;
    }
    // Checked before pushUndo so a missing item or font leaves no empty undo step; the item is
    // looked up again after it.
    if (!items_.find(id) || !font_.measuringFont()) return;
    pushUndo();
    PlacedItem* item = items_.find(id);
    item->text = std::move(kept);
    remeasure(*item, measuringWith(font_));
    // The new text may make the box wider than the room left on the page, so it is moved back on.
    keepOnPage(*item, pageSize(static_cast<int>(item->page)));
    emit changed();
}

void EditingSession::deleteItem(std::int64_t id) {
    pushUndo();
    items_.remove(id);
    emit changed();
}

void EditingSession::setAnswer(const FormField& field, const std::string& value) {
    // An unchanged value keeps no undo step.
    if (!acceptsAnswer(field) || value == currentValue(field)) return;
    pushUndo();
    // Going back to the opened value drops the answer, so answers_ holds only differences and
    // changedCount counts them.
    if (value == field.value)
        answers_.erase(field.fullName);
    else
        answers_.set(field.fullName, value);
    emit changed();
}

void EditingSession::setDrawing(ItemKind kind, InkDrawing drawing, bool remember) {
    drawings_.set(kind, std::move(drawing), remember);
    emit changed();
}

void EditingSession::forgetDrawings() {
    drawings_.forget();
    emit changed();
}

void EditingSession::setDateStyle(std::optional<DateStyle> style) {
    drawings_.setDateStyle(style);
    emit changed();
}

void EditingSession::setLockAnswers(bool lock) {
    lockAnswers_ = lock;
    // Locking changes what a save writes, so the last check is dropped and the tool disarmed.
    lastCheck_.reset();
    armedKind_.reset();
    emit changed();
}

void EditingSession::startOver() {
    if (document_) document_->close();
    document_.reset();
    documentBytes_.reset();
    pendingPassword_.reset();
    lastCheck_.reset();
    noticeMessage_.reset();
    errorMessage_.reset();
    fileName_.clear();
    fields_.clear();
    signatures_ = {};
    // A null document makes the preview drop every copy of the closed one.
    preview_.reset(nullptr, std::nullopt, {});
    clearDocumentEdits();
    emit changed();
}

void EditingSession::applyStoredDrawings(const std::optional<StoredDrawings>& record) {
    // Without a record nothing is taken, but screens are still told.
    if (record) drawings_.take(*record);
    emit changed();
}

void EditingSession::dropPendingPassword() {
    pendingPassword_.reset();
    emit changed();
}

void EditingSession::reportFailure(const QString& message) {
    errorMessage_ = message;
    emit changed();
}

// ---- Helpers ----

// Per-document edit state, emptied when a document is installed or closed.
void EditingSession::clearDocumentEdits() {
    currentPage_ = 0;
    answers_ = FieldAnswers();
    items_.clear();
    history_.clear();
    // A freshly opened or closed document counts as saved; editRevision_ is not reset and keeps
    // counting.
    savedRevision_ = editRevision_;
    armedKind_.reset();
}

void EditingSession::followAnswers() {
    if (!preview_.wants(answers_)) return;
    try {
        // A font that cannot be loaded throws UserMessageError; any other exception leaves the
        // slot.
        preview_.follow(answers_, font_.bytes(), font_.shaper());
    } catch (const UserMessageError&) {
        // Without the font no copy can be made; the page keeps its picture.
    }
}

QString EditingSession::translated(const QString& text) const {
    // Without a translator the English text is shown.
    return services_.translate ? services_.translate(text) : text;
}

}  // namespace quillet
