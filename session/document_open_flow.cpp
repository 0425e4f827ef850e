#include "session/document_open_flow.h"

#include <stop_token>

#include "errors/user_message_error.h"
#include "pdf/read/document_analysis.h"
#include "pdf/read/parse_pdf.h"
#include "session/document_protection.h"
#include "session/looks_encrypted.h"
#include "session/open_with_engine.h"
#include "session/page_size_comparison.h"
#include "session/run_in_pool.h"
#include "session/too_complex_error.h"

namespace quillet {

namespace {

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

// The engine's refusals that the bytes may explain better: one that may mean
// a missing password (without a password given) and one of a file it found
// damaged. The others come from a document the engine did open, or name
// their cause themselves.
void throwBetterCauseIfAny(const DocumentError& refusal, const FileBytes& bytes, bool passwordGiven) {
    const bool passwordMissing = refusal.kind() == ErrorKind::needsPassword && !passwordGiven;
    const bool encrypted = looksEncrypted(bytes.view());
    if (passwordMissing && encrypted) throw PasswordNeededError(refusal.message());
    if ((passwordMissing || refusal.kind() == ErrorKind::damaged) && !encrypted) throwReaderCauseIfAny(bytes);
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

// The own reader's work on the file's bytes, begun beside the engine's open.
struct EarlyReading {
    bool started = false;
    QFuture<std::shared_ptr<Reading>> reading;
    // Requested when the reader refuses the file: the engine's open stops.
    std::stop_source refused;
};

// The own reader starts on the bytes at once, on a worker of the pool,
// beside the engine's open: the two take about as long, and the reading is
// the one the open needs unless the file turns out to be protected (its copy
// without security is read then, after the engine's open, as is a file that
// looks encrypted). A file the engine will refuse for its size is not read.
EarlyReading startReading(const FileBytes& original) {
    EarlyReading early;
    early.started = original.size() <= kDocumentSizeLimit && !looksEncrypted(original.view());
    if (!early.started) return early;
    early.reading = runInBackground([original] { return readBytes(original); });
    early.reading.onFailed(
        [refused = early.refused](const UserMessageError& refusal) mutable -> std::shared_ptr<Reading> {
            // Encryption the first look missed is the engine's to judge: it
            // may open the file and give its copy without security.
            if (refusal.kind() != ErrorKind::protectedFile) refused.request_stop();
            return nullptr;
        });
    return early;
}

// The engine's open and the permissions' verdict. The engine's refusals come
// first, as they would in turn, but for one case: when the reader refuses the
// file while the engine is still opening it (a hostile file the reader sees
// through quickly), the engine is stopped rather than left to its limits, and
// the reader's sentence stands; the open would have ended in it anyway.
QFuture<EditableDocument> openForEditing(std::shared_ptr<PdfEngine> engine, const FileBytes& original,
                                         std::optional<std::string> password, const EarlyReading& early,
                                         HeldDocument held) {
    const bool passwordGiven = password.has_value();
    return openWithEngine(std::move(engine), original, kDocumentSizeLimit, std::move(password),
                          early.refused.get_token())
        .onFailed([early](const TooComplexError&) -> std::shared_ptr<EngineDocument> {
            // The reader's refusal, which stopped the engine.
            if (early.refused.stop_requested()) early.reading.result();
            throw;
        })
        .onFailed([original, passwordGiven](const DocumentError& refusal) -> std::shared_ptr<EngineDocument> {
            throwBetterCauseIfAny(refusal, original, passwordGiven);
            throw;
        })
        .then([held, original](std::shared_ptr<EngineDocument> document) {
            *held = document;
            return prepareForEditing(std::move(document), original);
        })
        .unwrap();
}

OpenedDocument analysed(const EditableDocument& ready, Reading reading, ParsedDocumentUse parsedUse) {
    DocumentAnalysis& analysis = reading.analysis;
    requireSamePageSizes(ready.document->pageSizes(), analysis.pageSizes);
    if (analysis.repeatedFieldNodes) ready.document->engine().leaveOutForms(ready.document->id());
    std::shared_ptr<ParsedDocument> kept;
    if (parsedUse == ParsedDocumentUse::keep)
        kept = std::make_shared<ParsedDocument>(
            ParsedDocument{std::move(reading.document), analysis.fields, analysis.signatures});
    return OpenedDocument{ready.document,     ready.bytes,
                          ready.wasProtected, std::move(analysis.fields),
                          std::move(kept),    std::move(analysis.signatures)};
}

// The own reader's reading, the early one or one of the copy without
// security, held against what the engine found. The reading was queued on
// the pool before this step, so waiting for it here never waits for work
// queued behind this step. A failure closes the document the engine holds:
// before this step through onFailed, in it by itself. The step's own result
// passes through no further continuation, each of which would copy it,
// fields and all.
QFuture<OpenedDocument> readAndCompare(QFuture<EditableDocument> editable, HeldDocument held,
                                       EarlyReading early, ParsedDocumentUse parsedUse) {
    return editable
        .onFailed([held]() -> EditableDocument {
            if (*held) (*held)->close();
            throw;
        })
        .then(QtFuture::Launch::Async, [parsedUse, early](EditableDocument ready) {
            try {
                const bool readEarly = early.started && !ready.wasProtected;
                std::shared_ptr<Reading> reading =
                    readEarly ? early.reading.result() : readBytes(ready.bytes);
                return analysed(ready, std::move(*reading), parsedUse);
            } catch (...) {
                if (ready.document) ready.document->close();
                throw;
            }
        });
}

}  // namespace

QFuture<OpenedDocument> openDocumentBytes(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                          std::optional<std::string> password, ParsedDocumentUse parsedUse) {
    const FileBytes original = std::move(bytes);
    auto held = std::make_shared<std::shared_ptr<EngineDocument>>();
    EarlyReading early = startReading(original);
    auto editable = openForEditing(std::move(engine), original, std::move(password), early, held);
    return readAndCompare(std::move(editable), std::move(held), std::move(early), parsedUse);
}

}  // namespace quillet
