#pragma once

#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/form_field.h"
#include "pdf/read/pdf_document.h"

namespace quillet {

// Marks read-only and locked by a signature every field that a signed
// field's Lock keeps from changing (a name locks the field and those below
// it), and notes among the signature's unreadable parts a lock naming fields
// the form does not have.
void applyFieldLocks(std::vector<FormField>& fields, SignatureFacts& facts);

// The document's form as its signatures leave it: the fields, with the
// signatures' locks applied, and the signatures.
struct SignedForm {
    std::vector<FormField> fields;
    SignatureFacts signatures;
};
SignedForm readSignedForm(PdfDocument& document);

}  // namespace quillet
