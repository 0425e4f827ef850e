#pragma once

#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/form_field.h"

namespace quillet {

// Marks read-only and locked by a signature every field that a signed
// field's Lock keeps from changing (a name locks the field and those below
// it), and notes among the signature's unreadable parts a lock naming fields
// the form does not have.
void applyFieldLocks(std::vector<FormField>& fields, SignatureFacts& facts);

}  // namespace quillet
