#include "session/document_open_flow.h"

#include <string_view>

#include "errors/user_message_error.h"
#include "pdf/read/document_analysis.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/pdf_errors.h"
#include "session/document_protection.h"
#include "session/looks_encrypted.h"
#include "session/open_with_engine.h"
#include "session/page_size_comparison.h"
#include "session/process_engine.h"
#include "session/run_in_pool.h"

namespace quillet {

namespace {

// openWithEngine's refusals that name no cause the own reader could name
// better. Only the first can mean that a password is missing: the others come
// from a document the engine did open.
constexpr std::string_view kEngineCannotOpen =
    "This PDF could not be opened. It may be damaged or need a password.";
constexpr std::string_view kNoPages = "No pages were found in this PDF.";

// Whatever engine document the flow holds at the moment, closed when it fails.
using HeldDocument = std::shared_ptr<std::shared_ptr<EngineDocument>>;

// When the engine finds nothing to show in a file, the own reader may know
// why (a damaged object stream, say): its sentence is the better one.
void throwReaderCauseIfAny(const FileBytes& bytes) {
    try {
        analyseDocument(bytes);
    } catch (const UserMessageError&) {
        throw;
    } catch (...) {
        // No better cause: the engine's sentence stands.
    }
}

[[noreturn]] void throwRefusal(const DocumentError& error, const FileBytes& bytes, bool passwordGiven) {
    if (error.message() == kEngineCannotOpen && !passwordGiven && looksEncrypted(bytes.view()))
        throw PasswordNeededError(error.message());
    if ((error.message() == kEngineCannotOpen || error.message() == kNoPages) &&
        !looksEncrypted(bytes.view()))
        throwReaderCauseIfAny(bytes);
    throw error;
}

// What the own reader made of some bytes.
struct Reading {
    std::shared_ptr<PdfDocument> document;
    DocumentAnalysis analysis;
};

std::shared_ptr<Reading> readBytes(const FileBytes& bytes) {
    std::shared_ptr<PdfDocument> document = parsePdf(bytes);
    DocumentAnalysis analysis = analyseDocument(*document);
    return std::make_shared<Reading>(Reading{std::move(document), std::move(analysis)});
}

OpenedDocument analysed(const EditableDocument& ready, Reading reading, ParsedDocumentUse parsedUse) {
    DocumentAnalysis& analysis = reading.analysis;
    requireSamePageSizes(ready.document->pageSizes(), analysis.pageSizes);
    if (analysis.repeatedFieldNodes) ready.document->engine().leaveOutForms(ready.document->id());
    std::shared_ptr<ParsedDocument> kept;
    if (parsedUse == ParsedDocumentUse::keep)
        kept = std::make_shared<ParsedDocument>(ParsedDocument{std::move(reading.document), analysis.fields});
    return OpenedDocument{ready.document, ready.bytes, ready.wasProtected, std::move(analysis.fields),
                          std::move(kept)};
}

}  // namespace

QFuture<OpenedDocument> openDocumentBytes(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                          std::optional<std::string> password, ParsedDocumentUse parsedUse) {
    const FileBytes original = std::move(bytes);
    const bool passwordGiven = password.has_value();
    auto held = std::make_shared<std::shared_ptr<EngineDocument>>();

    // The own reader starts on the bytes at once, on a worker of the pool,
    // beside the engine's open: the two take about as long, and the reading
    // is the one the open needs unless the file turns out to be protected (its
    // copy without security is read then, after the engine's open, as is a
    // file that looks encrypted). A file the engine will refuse for its size
    // is not read. The engine's refusals come first, as they would in turn,
    // but for one case: when the reader refuses the file while the engine is
    // still opening it (a hostile file the reader sees through quickly), the
    // engine is stopped rather than left to its limits, and the reader's
    // sentence stands; the open would have ended in it anyway.
    const bool startedEarly = original.size() <= kDocumentSizeLimit && !looksEncrypted(original.view());
    std::stop_source readerRefused;
    QFuture<std::shared_ptr<Reading>> early;
    if (startedEarly) {
        early = runInBackground([original] { return readBytes(original); });
        early.onFailed([readerRefused](const UserMessageError& refusal) mutable -> std::shared_ptr<Reading> {
            // Encryption the first look missed is the engine's to judge: it
            // may open the file and give its copy without security.
            if (!dynamic_cast<const PdfEncryptedError*>(&refusal)) readerRefused.request_stop();
            return nullptr;
        });
    }

    auto editable = openWithEngine(std::move(engine), original, kDocumentSizeLimit, std::move(password),
                                   readerRefused.get_token())
                        .onFailed([original, passwordGiven, readerRefused,
                                   early](const DocumentError& error) -> std::shared_ptr<EngineDocument> {
                            // The reader's refusal, which stopped the engine.
                            if (error.message() == kTooComplexToOpen && readerRefused.stop_requested())
                                early.result();
                            throwRefusal(error, original, passwordGiven);
                        })
                        .then([held, original](std::shared_ptr<EngineDocument> document) {
                            *held = document;
                            return prepareForEditing(std::move(document), original);
                        })
                        .unwrap();

    // The reading was queued on the pool before this step, so waiting for it
    // here never waits for work queued behind this step. A failure closes the
    // document the engine holds: before this step through onFailed, in it by
    // itself. The step's own result passes through no further continuation,
    // each of which would copy it, fields and all.
    return editable
        .onFailed([held]() -> EditableDocument {
            if (*held) (*held)->close();
            throw;
        })
        .then(QtFuture::Launch::Async, [parsedUse, startedEarly, early](EditableDocument ready) {
            try {
                const bool readEarly = startedEarly && !ready.wasProtected;
                std::shared_ptr<Reading> reading = readEarly ? early.result() : readBytes(ready.bytes);
                return analysed(ready, std::move(*reading), parsedUse);
            } catch (...) {
                if (ready.document) ready.document->close();
                throw;
            }
        });
}

}  // namespace quillet
