#include "ui/state/editing_session.h"

#include <algorithm>

#include "errors/user_message_error.h"
#include "signatures/stored_drawings_store.h"
#include "ui/state/item_geometry.h"

namespace quillet {

namespace {

constexpr char kPdfExtension[] = ".pdf";
constexpr char kDefaultOutputStem[] = "document";

bool staysArmed(ItemKind kind) {
    return kind == ItemKind::check || kind == ItemKind::cross;
}

}  // namespace

EditingSession::EditingSession(SessionServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

EditingSession::~EditingSession() = default;

// ---- Queries ----

int EditingSession::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

PageSize EditingSession::pageSize(int page) const {
    if (!document_ || page < 0 || static_cast<size_t>(page) >= document_->pageSizes().size()) return {};
    return document_->pageSizes()[static_cast<size_t>(page)];
}

std::vector<PlacedItem> EditingSession::itemsOnPage() const {
    std::vector<PlacedItem> onPage;
    for (const PlacedItem& item : items_)
        if (item.page == currentPage_) onPage.push_back(item);
    return onPage;
}

std::vector<FormField> EditingSession::fillableFields() const {
    std::vector<FormField> fillable;
    for (const FormField& field : fields_)
        if (acceptsAnswer(field) && !field.hidden) fillable.push_back(field);
    return fillable;
}

std::string EditingSession::currentValue(const FormField& field) const {
    const std::string* answer = answers_.find(field.fullName);
    return answer ? *answer : field.value;
}

QString EditingSession::outputName() const {
    QString stem = fileName_;
    if (stem.endsWith(kPdfExtension, Qt::CaseInsensitive)) stem.chop(qsizetype(sizeof(kPdfExtension) - 1));
    if (stem.isEmpty()) stem = kDefaultOutputStem;
    return stem + kSignedSuffix;
}

// ---- Editing ----

void EditingSession::armTool(ItemKind kind) {
    armedKind_ = armedKind_ == kind ? std::nullopt : std::optional(kind);
    selectedItemId_.reset();
    emit changed();
}

void EditingSession::selectItem(std::optional<std::int64_t> id) {
    selectedItemId_ = id;
    armedKind_.reset();
    emit changed();
}

void EditingSession::goToPage(int page) {
    if (page < 0 || page >= pageCount() || page == currentPage_) return;
    currentPage_ = page;
    selectedItemId_.reset();
    emit changed();
}

void EditingSession::pushUndo() {
    undoStack_.push(items_);
    lastCheck_.reset();
}

void EditingSession::undo() {
    std::optional<std::vector<PlacedItem>> snapshot = undoStack_.pop();
    if (!snapshot) return;
    items_ = std::move(*snapshot);
    if (selectedItemId_ && !findItem(*selectedItemId_)) selectedItemId_.reset();
    emit changed();
}

bool EditingSession::addItem(ItemKind kind, double x, double y, const ItemPixels& pixels) {
    if (!document_) return false;
    const PageSize page = pageSize(currentPage_);
    PlacedItem item;
    item.id = nextItemId_++;
    item.kind = kind;
    item.page = currentPage_;
    item.width = item.height = kNewItemSide;
    item.fontSize = kDefaultFontSize;

    switch (kind) {
        case ItemKind::signature:
        case ItemKind::initials: {
            const SharedInkDrawing& drawing = kind == ItemKind::initials ? initials_ : signature_;
            if (!drawing) return false;
            item.ink = drawing;
            const double preferred = kind == ItemKind::initials ? kInitialsWidth : kSignatureWidth;
            const TextBoxSize box = drawingBoxSize(preferred, drawing->aspect, page);
            item.width = box.width;
            item.height = box.height;
            break;
        }
        case ItemKind::image: {
            if (!pixels.rgba || pixels.width < 1 || pixels.height < 1) return false;
            item.imageRgba = pixels.rgba;
            item.imageWidth = pixels.width;
            item.imageHeight = pixels.height;
            const TextBoxSize box =
                pictureBoxSize(static_cast<double>(pixels.width), static_cast<double>(pixels.height), page);
            item.width = box.width;
            item.height = box.height;
            break;
        }
        case ItemKind::text:
        case ItemKind::date: {
            item.text = kind == ItemKind::text ? std::string(kNewTextItemText)
                                               : formatDate(dateStyle_, services_.today());
            if (!measuringFont()) return false;
            remeasure(item, [this](const std::string& text, double size) { return measure(text, size); });
            break;
        }
        case ItemKind::check:
        case ItemKind::cross:
            item.width = item.height = kMarkSide;
            break;
    }

    pushUndo();
    item.x = clampedOnPage(x - item.width / 2, item.width, page.width);
    item.y = clampedOnPage(y - item.height / 2, item.height, page.height);
    selectedItemId_ = item.id;
    items_.push_back(std::move(item));
    if (!staysArmed(kind)) armedKind_.reset();
    emit changed();
    return true;
}

void EditingSession::moveItem(std::int64_t id, double dx, double dy) {
    PlacedItem* item = findItem(id);
    if (!item) return;
    const PageSize page = pageSize(static_cast<int>(item->page));
    item->x = clampedOnPage(item->x + dx, item->width, page.width);
    item->y = clampedOnPage(item->y + dy, item->height, page.height);
    emit changed();
}

void EditingSession::resizeItem(std::int64_t id, double width) {
    PlacedItem* item = findItem(id);
    if (!item) return;
    const PageSize page = pageSize(static_cast<int>(item->page));
    if (isTyped(item->kind)) {
        if (!measuringFont()) return;
        resizeByFontSize(*item, width, page,
                         [this](const std::string& text, double size) { return measure(text, size); });
    } else {
        resizeKeepingAspect(*item, width, page);
    }
    emit changed();
}

void EditingSession::setItemText(std::int64_t id, const std::string& text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != '\r'; });
    if (QString::fromStdString(kept).trimmed().isEmpty()) {
        deleteItem(id);
        return;
    }
    if (!findItem(id) || !measuringFont()) return;
    pushUndo();
    PlacedItem* item = findItem(id);
    item->text = std::move(kept);
    remeasure(*item, [this](const std::string& value, double size) { return measure(value, size); });
    keepOnPage(*item, pageSize(static_cast<int>(item->page)));
    emit changed();
}

void EditingSession::deleteItem(std::int64_t id) {
    pushUndo();
    removeItem(id);
    emit changed();
}

void EditingSession::setAnswer(const FormField& field, const std::string& value) {
    if (!acceptsAnswer(field)) return;
    if (value == field.value)
        answers_.erase(field.fullName);
    else
        answers_.set(field.fullName, value);
    lastCheck_.reset();
    emit changed();
}

void EditingSession::setDrawing(ItemKind kind, InkDrawing drawing, bool remember) {
    auto shared = std::make_shared<const InkDrawing>(std::move(drawing));
    (kind == ItemKind::initials ? initials_ : signature_) = std::move(shared);
    rememberOnDevice_ = remember;
    writeStoredRecord();
    emit changed();
}

void EditingSession::forgetDrawings() {
    signature_.reset();
    initials_.reset();
    rememberOnDevice_ = false;
    writeStoredRecord();
    emit changed();
}

void EditingSession::setDateStyle(std::optional<DateStyle> style) {
    dateStyle_ = style.value_or(DateStyle::long_);
    if (rememberOnDevice_) writeStoredRecord();
    emit changed();
}

void EditingSession::setLockAnswers(bool lock) {
    lockAnswers_ = lock;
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
    clearDocumentEdits();
    emit changed();
}

void EditingSession::applyStoredDrawings(const std::optional<StoredDrawings>& record) {
    if (record) {
        signature_ = record->signature;
        initials_ = record->initials;
        rememberOnDevice_ = signature_ || initials_;
        if (record->dateStyle)
            dateStyle_ = dateStyleFromName(record->dateStyle->toStdString()).value_or(dateStyle_);
    }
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

PlacedItem* EditingSession::findItem(std::int64_t id) {
    auto found =
        std::find_if(items_.begin(), items_.end(), [id](const PlacedItem& item) { return item.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

void EditingSession::removeItem(std::int64_t id) {
    std::erase_if(items_, [id](const PlacedItem& item) { return item.id == id; });
    if (selectedItemId_ == id) selectedItemId_.reset();
}

// Per-document edit state, emptied when a document is installed or closed.
void EditingSession::clearDocumentEdits() {
    currentPage_ = 0;
    answers_ = FieldAnswers();
    items_.clear();
    undoStack_.clear();
    selectedItemId_.reset();
    armedKind_.reset();
}

bool EditingSession::ensureFontBytes() {
    if (fontBytes_) return true;
    try {
        fontBytes_ = services_.loadFont();
        return true;
    } catch (const UserMessageError&) {
        return false;
    }
}

// A font that cannot be had stops the operation that needed it, unseen.
const TrueTypeFont* EditingSession::measuringFont() {
    if (editorFont_) return &*editorFont_;
    if (!ensureFontBytes()) return nullptr;
    try {
        editorFont_ = parseTrueType(*fontBytes_);
    } catch (const UserMessageError&) {
        return nullptr;
    }
    return &*editorFont_;
}

TextBoxSize EditingSession::measure(const std::string& text, double fontSize) {
    return measureTextItem(*editorFont_, QString::fromStdString(text).toStdU16String(), fontSize);
}

void EditingSession::writeStoredRecord() {
    if (!services_.drawingsStore) return;
    if (!rememberOnDevice_) {
        services_.drawingsStore->remove();
        return;
    }
    services_.drawingsStore->write(
        StoredDrawings{signature_, initials_, QString::fromLatin1(dateStyleName(dateStyle_))});
}

QString EditingSession::translated(const QString& text) const {
    return services_.translate ? services_.translate(text) : text;
}

}  // namespace quillet
