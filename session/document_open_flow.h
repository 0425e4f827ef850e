#pragma once

#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/file_bytes.h"
#include "pdf/read/form_field.h"
#include "pdf/read/parsed_document.h"
#include "session/document_error.h"
#include "session/engine_document.h"
#include "session/pdf_engine.h"

namespace quillet {

// A document that both engines read and agree on, ready to edit.
struct OpenedDocument {
    std::shared_ptr<EngineDocument> document;
    // The bytes the own reader read and the signed copy is an update of: the
    // file's own, or the copy without security of a protected file.
    FileBytes bytes{std::string()};
    bool wasProtected = false;
    std::vector<FormField> fields;
    // The own reader's document, when the caller asked to keep it for a save
    // that follows at once; nothing otherwise.
    std::shared_ptr<ParsedDocument> parsed;
    // The certificate signatures the file carries, for the editor's notice.
    SignatureFacts signatures;
};

// Whether the open hands on the own reader's parsed document. An editor that
// stays open keeps only the analysis; a command that saves at once keeps the
// document too, so that the save does not parse the file again.
enum class ParsedDocumentUse { drop, keep };

// The engine could not open a file that looks encrypted, and no password was
// given: the caller asks for one. Its message is the engine's refusal.
class PasswordNeededError : public DocumentError {
public:
    explicit PasswordNeededError(const std::string& refusal)
        : DocumentError(ErrorKind::needsPassword, refusal) {}
};

// The whole open: PDFium opens the bytes (with the password, tried only when
// it asks for one) and judges the permissions; a protected file that allows
// changes is replaced by its copy without security; the own reader reads the
// bytes on a background worker, beside the engine when the file does not look
// encrypted; both must agree on every page size. When the reader refuses the
// file while the engine is still opening it, the engine is stopped and the
// reader's refusal is the outcome.
// Fails with
// - PasswordNeededError, when a password may be what is missing;
// - DocumentError, with one of the open flow's own sentences;
// - any other UserMessageError, with the own reader's sentence (the caller
//   puts its prefix before it);
// and passes on anything else as an internal failure. Whatever engine
// document the flow opened is closed when it fails.
QFuture<OpenedDocument> openDocumentBytes(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                          std::optional<std::string> password,
                                          ParsedDocumentUse parsedUse = ParsedDocumentUse::drop);

}  // namespace quillet
