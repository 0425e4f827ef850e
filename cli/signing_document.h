#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/file_bytes.h"
#include "pdf/read/parsed_document.h"
#include "session/pdf_engine.h"

namespace quillet {

// A document opened as the editor opens one: its bytes to sign (the file's
// own, or the copy without security of a protected file) and its page count.
struct SigningDocument {
    FileBytes bytes{std::string()};
    bool wasProtected = false;
    int pageCount = 0;
    std::vector<PageSize> pageSizes;  // as displayed, in points
    // The bytes as the own reader read them at the open, for the save.
    std::shared_ptr<ParsedDocument> parsed;
    // The certificate signatures of the file, which the copy must keep.
    std::vector<DocumentSignature> signatures;
};

// PDFium opens the file (with the password when it needs one) and judges its
// permissions; the own reader then reads it and both must agree on every
// page size. Throws DocumentError or UserMessageError with the reason.
SigningDocument openForSigning(const std::shared_ptr<PdfEngine>& engine, const std::string& path,
                               const std::optional<std::string>& password);

}  // namespace quillet
