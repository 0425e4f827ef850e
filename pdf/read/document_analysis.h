#pragma once

#include <string>
#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/file_bytes.h"
#include "pdf/read/form_field.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/pdf_document.h"

namespace quillet {

// What the open needs to know of a file, as plain data.
struct DocumentAnalysis {
    std::vector<FormField> fields;
    std::vector<PageSize> pageSizes;
    // The certificate signatures; fields their locks keep are read-only.
    SignatureFacts signatures;
    bool repaired = false;
    bool usesXrefStream = false;
    // The form's field tree reaches some node along more than one path.
    bool repeatedFieldNodes = false;
};

// Lists the form fields and the displayed size of every page of a parsed document.
DocumentAnalysis analyseDocument(PdfDocument& document);
// The same of the bytes, parsed for it.
DocumentAnalysis analyseDocument(FileBytes bytes);
inline DocumentAnalysis analyseDocument(std::string bytes) {
    return analyseDocument(FileBytes(std::move(bytes)));
}

}  // namespace quillet
