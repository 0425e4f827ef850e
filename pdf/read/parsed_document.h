#pragma once

#include <memory>
#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/form_field.h"
#include "pdf/read/pdf_document.h"

namespace quillet {

// A file as the own reader has read it, with the form fields it lists: what
// the open learnt, handed on to a save that follows at once, so that the file
// is parsed and its fields are listed once per run. The document caches what
// it reads, so one user at a time.
struct ParsedDocument {
    std::shared_ptr<PdfDocument> document;
    std::vector<FormField> fields;
    SignatureFacts signatures;
};

}  // namespace quillet
