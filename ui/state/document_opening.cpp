// The open flow of the editing session: both engines must read the file and
// agree on its pages before it replaces the open document.
#include <QFuture>
#include <memory>

#include "errors/user_message_error.h"
#include "session/document_open_flow.h"
#include "session/document_protection.h"
#include "session/open_with_engine.h"
#include "ui/state/editing_session.h"
#include "ui/state/signature_notice.h"

namespace quillet {

QFuture<void> EditingSession::openDocument(FileBytes bytes, QString fileName,
                                           std::optional<std::string> password) {
    busy_ = true;
    errorMessage_.reset();
    noticeMessage_.reset();
    pendingPassword_.reset();
    emit changed();

    if (bytes.size() > kDocumentSizeLimit) {
        errorMessage_ = translated(QString::fromStdString(sizeRefusal(kDocumentSizeLimit)));
        busy_ = false;
        emit changed();
        return QtFuture::makeReadyFuture();
    }

    const FileBytes original = bytes;
    const bool passwordGiven = password.has_value();
    return openDocumentBytes(services_.engine, std::move(bytes), std::move(password))
        .then(this, [this, original, fileName, passwordGiven](QFuture<OpenedDocument> done) {
            try {
                finishOpen(done.result(), fileName);
            } catch (const PasswordNeededError&) {
                pendingPassword_ = PendingPassword{original, fileName, std::nullopt};
            } catch (const DocumentError& error) {
                const QString message = translated(QString::fromStdString(error.message()));
                // A wrong password may be followed by another try.
                if (passwordGiven && error.kind() == ErrorKind::needsPassword)
                    pendingPassword_ = PendingPassword{original, fileName, message};
                else
                    // The open flow's own sentences are translation keys.
                    errorMessage_ = message;
            } catch (const UserMessageError& error) {
                // The reader's sentence is shown as it is.
                errorMessage_ = QString::fromStdString(kCannotEditPrefix + error.message());
            } catch (...) {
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
    signatures_ = std::move(opened.signatures);
    wasProtected_ = opened.wasProtected;
    clearDocumentEdits();
    lastCheck_.reset();
    saveWarnings_.clear();
    if (wasProtected_) noticeMessage_ = QString(kProtectedNotice);
    if (std::optional<std::string> signed_ = signatureNotice(signatures_)) {
        const QString text = QString::fromStdString(*signed_);
        noticeMessage_ = noticeMessage_ ? *noticeMessage_ + QStringLiteral("\n") + text : text;
    }
}

}  // namespace quillet
