#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/file_bytes.h"
#include "pdf/read/form_field.h"
#include "pdf/read/page_tree.h"
#include "pdf/write/date_style.h"
#include "pdf/write/placed_item.h"
#include "pdf/write/save_request.h"
#include "session/document_open_flow.h"
#include "session/engine_document.h"
#include "session/pdf_engine.h"
#include "session/save_check.h"
#include "signatures/handwriting_faces.h"
#include "signatures/ink_drawing.h"
#include "signatures/stored_drawings.h"
#include "ui/state/answer_preview.h"
#include "ui/state/editor_font.h"
#include "ui/state/placed_items.h"
#include "ui/state/undo_history.h"
#include "ui/state/user_drawings.h"

namespace quillet {

class StoredDrawingsStore;

// The file name used when the file dialog gave none.
inline constexpr char kDefaultFileName[] = "document.pdf";
// Put in place of a final ".pdf" to propose the signed copy's name.
inline constexpr char kSignedSuffix[] = "-signed.pdf";
// The text of a new text item, the same in every language.
inline constexpr char kNewTextItemText[] = "Text";

inline constexpr char kCannotEditPrefix[] = "This PDF cannot be edited: ";

// A chosen document that needs a password before it can be opened.
struct PendingPassword {
    FileBytes bytes;
    QString fileName;
    // Why the password given last did not open it; none before the first try.
    std::optional<QString> refusal;
};

// What the session needs from outside, so that tests can stand in for it.
struct SessionServices {
    std::shared_ptr<PdfEngine> engine;
    // The PublicSans font file's bytes; throws a UserMessageError when they
    // cannot be had.
    std::function<std::vector<std::uint8_t>()> loadFont;
    // The current language's translation of an English text.
    std::function<QString(const QString&)> translate;
    // Where remembered drawings are written; none keeps them in memory only.
    StoredDrawingsStore* drawingsStore = nullptr;
    std::function<CalendarDate()> today = quillet::today;
    // The handwriting faces typed signatures are set in, those that could be
    // read; asked once, when first needed. None when not given.
    std::function<std::vector<HandwritingFace>()> loadHandwritingFaces{};
    // The data folders, in the order they are tried, that hold the fallback
    // fonts for what PublicSans cannot write; none: PublicSans alone.
    std::vector<std::filesystem::path> fontFolders = {};
};

// The one state object behind every screen: the open document, what is
// placed on its pages (with the undo history) and answered in its form, the
// armed tool, the page shown, the user's drawings, the editor's font and
// the messages on screen.
// Lives on the UI thread; every operation that changes the state emits
// changed() once at its end, and screens rebuild from the whole state. A
// page turn that changes nothing else emits pageChanged() instead: only the
// views of the page shown follow it, and a long form's other screens are
// left as they are.
class EditingSession : public QObject {
    Q_OBJECT

public:
    explicit EditingSession(SessionServices services, QObject* parent = nullptr);
    ~EditingSession() override;

    // State.
    const std::shared_ptr<EngineDocument>& document() const { return document_; }
    const std::optional<FileBytes>& documentBytes() const { return documentBytes_; }
    const QString& fileName() const { return fileName_; }
    int currentPage() const { return currentPage_; }
    bool wasProtected() const { return wasProtected_; }
    const std::optional<PendingPassword>& pendingPassword() const { return pendingPassword_; }
    const std::vector<FormField>& fields() const { return fields_; }
    // The certificate signatures of the open document.
    const SignatureFacts& signatures() const { return signatures_; }
    const FieldAnswers& answers() const { return answers_; }
    const std::vector<PlacedItem>& items() const { return items_.all(); }
    const UndoHistory& undoStack() const { return history_; }
    std::optional<std::int64_t> selectedItemId() const { return items_.selectedId(); }
    std::int64_t nextItemId() const { return items_.nextId(); }
    std::optional<ItemKind> armedKind() const { return armedKind_; }
    const UserDrawings& drawings() const { return drawings_; }
    bool lockAnswers() const { return lockAnswers_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const std::optional<QString>& noticeMessage() const { return noticeMessage_; }
    bool busy() const { return busy_; }
    const std::optional<SaveCheck>& lastCheck() const { return lastCheck_; }
    const std::vector<std::string>& saveWarnings() const { return saveWarnings_; }
    // What the page view draws the page from: the page as it will be saved
    // with the answers, once a copy with them is open in the engine.
    PagePicture pagePicture(int page) const { return preview_.pictureOf(page); }
    // Whether the pictures show the answers as they stand (no copy is still being made).
    bool pagePicturesCurrent() const { return preview_.isCurrent(); }
    // Loading the font changes nothing a screen shows, so any reader may.
    EditorFont& editorFont() { return font_; }
    // Loaded at the first call; loading changes nothing a screen shows.
    const std::vector<HandwritingFace>& handwritingFaces();

    // Queries.
    int pageCount() const;
    // As displayed, rotation applied; the engine's size of the page.
    PageSize pageSize(int page) const;
    std::vector<PlacedItem> itemsOnPage() const { return items_.onPage(currentPage_); }
    std::vector<FormField> fillableFields() const;
    std::string currentValue(const FormField& field) const;
    int changedCount() const { return static_cast<int>(answers_.size()); }
    // Fields the form requires that can be filled and are still empty (a
    // box not ticked counts as empty).
    int emptyRequiredCount() const;
    bool hasEdits() const { return !items().empty() || !answers_.empty(); }
    bool canUndo() const { return !history_.empty(); }
    bool canRedo() const { return history_.canRedo(); }
    // Edits made since the last signed copy was written (or since the
    // document was opened): closing it now would lose them.
    bool hasUnsavedChanges() const { return hasEdits() && editRevision_ != savedRevision_; }
    // The proposed name of the signed copy.
    QString outputName() const;

    // Editing.
    void armTool(ItemKind kind);
    void selectItem(std::optional<std::int64_t> id);
    void goToPage(int page);
    // Keeps the edits as they stand for undo before a change. Does not notify.
    void pushUndo();
    void undo();
    void redo();
    // Centred on (x, y) of the current page; pixels only for an image.
    bool addItem(ItemKind kind, double x, double y, const ItemPixels& pixels = {});
    // A text item reading the text (past the missing-character check),
    // centred on (x, y) of the current page, in one step; nothing when the
    // text is blank.
    bool addTextItem(double x, double y, const std::string& text);
    void moveItem(std::int64_t id, double dx, double dy);
    void resizeItem(std::int64_t id, double width);
    // The text has passed the missing-character check.
    void setItemText(std::int64_t id, const std::string& text);
    void deleteItem(std::int64_t id);
    void setAnswer(const FormField& field, const std::string& value);
    void setDrawing(ItemKind kind, InkDrawing drawing, bool remember);
    void forgetDrawings();
    void setDateStyle(std::optional<DateStyle> style);
    void setLockAnswers(bool lock);
    void startOver();

    // The stored record read at start-up: valid drawings are taken, and
    // remembering is on when at least one was there.
    void applyStoredDrawings(const std::optional<StoredDrawings>& record);

    // Opening: the whole open flow. Reports through the state; the future
    // fails only with an internal error.
    QFuture<void> openDocument(FileBytes bytes, QString fileName, std::optional<std::string> password);
    // The password dialog was cancelled or answered with nothing.
    void dropPendingPassword();
    // A step outside the session failed (the chosen file could not be read,
    // the signed copy could not be written): the message shows where the
    // session's errors show, until the next open or save starts.
    void reportFailure(const QString& message);

    // Saving: builds the signed copy on a worker and checks it. The copy's
    // bytes, or nothing when it failed (errorMessage says why) or there is
    // no document.
    QFuture<std::optional<std::string>> produceSignedCopy();
    // The copy produced last was written: its edits count as saved.
    void signedCopyWritten();
    // The copy produced last was not written (the save dialog was
    // cancelled): the check and warnings shown before it come back.
    void signedCopyDropped();

signals:
    void changed();
    // The page shown is another one, and nothing else changed.
    void pageChanged();
    // A page's picture (pagePicture) changed; nothing else did.
    void pagePicturesChanged();

private:
    // A new item of the kind on the current page, sized for what it shows but
    // not yet placed; nothing when it cannot be made.
    std::optional<PlacedItem> newItem(ItemKind kind, const ItemPixels& pixels);
    // Puts the new item centred on (x, y), as one step to undo.
    bool placeItem(std::optional<PlacedItem> item, double x, double y);
    void finishOpen(OpenedDocument opened, const QString& fileName);
    void clearDocumentEdits();
    EditSnapshot currentEdits() const { return {items_.all(), answers_}; }
    void restoreEdits(EditSnapshot snapshot);
    QString translated(const QString& text) const;
    // Asks the preview for a copy with the answers as they stand now.
    void followAnswers();

    SessionServices services_;

    std::shared_ptr<EngineDocument> document_;
    std::optional<FileBytes> documentBytes_;
    QString fileName_;
    int currentPage_ = 0;
    bool wasProtected_ = false;
    std::optional<PendingPassword> pendingPassword_;
    std::vector<FormField> fields_;
    SignatureFacts signatures_;
    FieldAnswers answers_;
    PlacedItems items_;
    UndoHistory history_;
    // Counts the changes to items and answers; the count the written copy holds.
    std::uint64_t editRevision_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::uint64_t revisionInCopy_ = 0;
    std::optional<ItemKind> armedKind_;
    UserDrawings drawings_;
    bool lockAnswers_ = false;
    std::optional<QString> errorMessage_;
    std::optional<QString> noticeMessage_;
    bool busy_ = false;
    std::optional<SaveCheck> lastCheck_;
    std::vector<std::string> saveWarnings_;
    // What the save card showed before the copy being saved was checked.
    std::optional<SaveCheck> checkBeforeCopy_;
    std::vector<std::string> warningsBeforeCopy_;
    EditorFont font_;
    std::optional<std::vector<HandwritingFace>> handwritingFaces_;
    AnswerPreview preview_;
};

}  // namespace quillet
