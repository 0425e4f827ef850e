/*
 * Opens a file for signing through the shared open flow, keeping the own reader's parse, and
 * copies out what the save needs.
 */
#include "cli/signing_document.h"

#include "cli/file_reader.h"
#include "session/document_open_flow.h"

namespace quillet {

SigningDocument openForSigning(const std::shared_ptr<PdfEngine>& engine, const std::string& path,
                               const std::optional<std::string>& password) {
    OpenedDocument opened =
        openDocumentBytes(engine, readWholeFile(path), password, ParsedDocumentUse::keep).takeResult();
    SigningDocument document;
    document.bytes = opened.bytes;
    document.wasProtected = opened.wasProtected;
    document.pageSizes = opened.document->pageSizes();
    document.pageCount = opened.document->pageCount();
    document.parsed = std::move(opened.parsed);
    document.signatures = std::move(opened.signatures.signatures);
    // The engine's document is closed once its sizes and count are read; signing works on the
    // fields copied above.
    opened.document->close();
    return document;
}

}  // namespace quillet
