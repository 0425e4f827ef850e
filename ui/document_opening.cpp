// The open flow of the editing session: both engines must read the file and
// agree on its pages before it replaces the open document.
#include <QFuture>
#include <memory>
#include <string_view>

#include "errors/user_message_error.h"
#include "pdf/read/document_analysis.h"
#include "session/document_error.h"
#include "session/document_protection.h"
#include "session/looks_encrypted.h"
#include "session/open_with_engine.h"
#include "session/page_size_comparison.h"
#include "ui/editing_session.h"

namespace quillet {

namespace {

// The open stops with a message for the user. Only the open flow's own
// sentences are translation keys; the reader's message is shown as it is.
struct OpenRefusal {
    std::string message;
    bool translatable = true;
};

// The engine could not open a file that looks encrypted: ask for a password.
struct PasswordNeeded {};

// openWithEngine's refusal when the engine itself cannot open the bytes
// without a password. Only this refusal can mean that a password is missing:
// the others come from the bytes before the engine sees them or from the
// pages of a document it did open.
constexpr std::string_view kEngineCannotOpen =
    "This PDF could not be opened. It may be damaged or need a password.";

bool mayNeedPassword(const DocumentError& error, const FileBytes& bytes) {
    return error.message() == kEngineCannotOpen && looksEncrypted(bytes.view());
}

// Whatever engine document the flow holds at the moment, closed when it fails.
using HeldDocument = std::shared_ptr<std::shared_ptr<EngineDocument>>;

void closeHeld(const HeldDocument& held) {
    if (*held) (*held)->close();
}

std::string sizeRefusal() {
    return "Choose a PDF smaller than " + std::to_string(kDocumentSizeLimit / kBytesPerMegabyte) + " MB.";
}

}  // namespace

struct EditingSession::OpenedDocument {
    std::shared_ptr<EngineDocument> document;
    FileBytes bytes{std::string()};
    bool wasProtected = false;
    std::vector<FormField> fields;
};

QFuture<void> EditingSession::openDocument(FileBytes bytes, QString fileName,
                                           std::optional<std::string> password) {
    busy_ = true;
    errorMessage_.reset();
    noticeMessage_.reset();
    pendingPassword_.reset();
    emit changed();

    if (bytes.size() > kDocumentSizeLimit) {
        errorMessage_ = translated(QString::fromStdString(sizeRefusal()));
        busy_ = false;
        emit changed();
        return QtFuture::makeReadyFuture();
    }

    const FileBytes original = std::move(bytes);
    auto held = std::make_shared<std::shared_ptr<EngineDocument>>();
    const bool passwordGiven = password.has_value();

    auto engineOpen = openWithEngine(services_.engine, original, kDocumentSizeLimit, std::move(password))
                          .onFailed([original, passwordGiven](
                                        const DocumentError& error) -> std::shared_ptr<EngineDocument> {
                              if (!passwordGiven && mayNeedPassword(error, original)) throw PasswordNeeded{};
                              throw OpenRefusal{error.message()};
                          });

    auto editable = engineOpen
                        .then([held, original](std::shared_ptr<EngineDocument> document) {
                            *held = document;
                            return prepareForEditing(std::move(document), original);
                        })
                        .unwrap()
                        .onFailed([](const DocumentError& error) -> EditableDocument {
                            throw OpenRefusal{error.message()};
                        });

    // The own reader runs on a worker of the pool, never on the UI thread or
    // the engine's; the bytes it reads are immutable and shared.
    auto analysed = editable.then(QtFuture::Launch::Async, [held](EditableDocument ready) {
        *held = ready.document;
        DocumentAnalysis analysis;
        try {
            analysis = analyseDocument(ready.bytes);
        } catch (const UserMessageError& error) {
            throw OpenRefusal{kCannotEditPrefix + error.message(), false};
        }
        try {
            requireSamePageSizes(ready.document->pageSizes(), analysis.pageSizes);
        } catch (const DocumentError& error) {
            throw OpenRefusal{error.message()};
        }
        return OpenedDocument{ready.document, std::move(ready.bytes), ready.wasProtected,
                              std::move(analysis.fields)};
    });

    return analysed.then(this, [this, held, original, fileName](QFuture<OpenedDocument> done) {
        try {
            finishOpen(done.result(), fileName);
        } catch (const PasswordNeeded&) {
            closeHeld(held);
            pendingPassword_ = PendingPassword{original, fileName};
        } catch (const OpenRefusal& refusal) {
            closeHeld(held);
            const QString message = QString::fromStdString(refusal.message);
            errorMessage_ = refusal.translatable ? translated(message) : message;
        } catch (...) {
            closeHeld(held);
            busy_ = false;
            emit changed();
            throw;
        }
        busy_ = false;
        emit changed();
    });
}

// The previous document is closed only now that the new one is ready.
void EditingSession::finishOpen(OpenedDocument opened, const QString& fileName) {
    if (document_) document_->close();
    fileName_ = fileName.isEmpty() ? QString(kDefaultFileName) : fileName;
    document_ = std::move(opened.document);
    documentBytes_ = std::move(opened.bytes);
    fields_ = std::move(opened.fields);
    wasProtected_ = opened.wasProtected;
    clearDocumentEdits();
    lastCheck_.reset();
    saveWarnings_.clear();
    if (wasProtected_) noticeMessage_ = QString(kProtectedNotice);
}

}  // namespace quillet
