// The save flow of the editing session: the signed copy is written and
// checked on workers from copies taken at the start, so editing may go on.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "errors/user_message_error.h"
#include "pdf/write/save_pipeline.h"
#include "session/document_error.h"
#include "session/run_in_pool.h"
#include "session/signed_copy_check.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

struct CheckedCopy {
    std::shared_ptr<const SaveResult> result;
    SaveCheck check;
};

}  // namespace

QFuture<std::optional<std::string>> EditingSession::produceSignedCopy() {
    if (!documentBytes_) return QtFuture::makeReadyFuture(std::optional<std::string>());
    busy_ = true;
    errorMessage_.reset();
    revisionInCopy_ = editRevision_;
    checkBeforeCopy_ = lastCheck_;
    warningsBeforeCopy_ = saveWarnings_;
    emit changed();

    const std::vector<std::uint8_t>* fontBytes = nullptr;
    try {
        fontBytes = &font_.bytes();
        font_.measuringFont();  // makes the shaper the save writes other scripts with
    } catch (const UserMessageError& error) {
        errorMessage_ = QString::fromStdString(error.message());
        busy_ = false;
        emit changed();
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }

    auto request = std::make_shared<const SaveRequest>(SaveRequest{
        *documentBytes_, *fontBytes, toDrawRecords(items()), answers_, lockAnswers_, font_.shaper()});
    SignedCopyExpectations expected{pageCount(), answers_, lockAnswers_, items(), signatures_.signatures};
    std::shared_ptr<PdfEngine> engine = services_.engine;

    auto checked =
        runInBackground([request] { return std::make_shared<const SaveResult>(runSave(*request)); })
            .then([engine, expected](std::shared_ptr<const SaveResult> result) {
                return checkSignedCopy(engine, FileBytes(result->bytes, result), expected)
                    .then([result](SaveCheck check) {
                        return CheckedCopy{result, check};
                    });
            })
            .unwrap();

    return checked.then(this, [this](QFuture<CheckedCopy> done) -> std::optional<std::string> {
        std::optional<std::string> bytes;
        try {
            CheckedCopy copy = done.result();
            lastCheck_ = copy.check;
            lastCheck_->items = static_cast<int>(items().size());
            saveWarnings_ = copy.result->notes;
            bytes = copy.result->bytes;
        } catch (const DocumentError& error) {
            // The prefix stays English; the check's fixed sentences are
            // translated, those that name a field or a text are not.
            errorMessage_ = QString(kCheckFailedPrefix) + translated(QString::fromStdString(error.message()));
        } catch (const UserMessageError& error) {
            // The refusals of a certified document are translated; a sentence
            // that names a field stays as it is.
            errorMessage_ = translated(QString::fromStdString(error.message()));
        } catch (...) {
            // An internal failure: the save ends without a copy and without a message.
        }
        busy_ = false;
        emit changed();
        return bytes;
    });
}

void EditingSession::signedCopyWritten() {
    savedRevision_ = revisionInCopy_;
    emit changed();
}

void EditingSession::signedCopyDropped() {
    lastCheck_ = checkBeforeCopy_;
    saveWarnings_ = warningsBeforeCopy_;
    emit changed();
}

}  // namespace quillet
