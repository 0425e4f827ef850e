#pragma once

#include <string_view>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/read/pdf_document.h"

namespace quillet {

constexpr int kMaxFieldTreeDepth = 32;
// Records kept; the walk stops adding once more than this many are listed.
constexpr size_t kMaxFieldRecords = 2000;
// Dictionaries searched, the field's own included, when a value is inherited.
constexpr int kMaxInheritanceSteps = 32;
// Parent links followed to build a field's full name.
constexpr int kMaxNameSteps = 32;

// The terminal form fields of the document's AcroForm, in walk order: the
// Fields tree first, then the fields of widgets on the pages that the tree
// does not reach. Objects with the same full name are one field.
std::vector<FormField> collectFields(PdfDocument& document);

// The resolved value of key in the field or its nearest ancestor that has it.
PdfObjectPtr inheritedValue(PdfDocument& document, const std::shared_ptr<PdfDict>& field,
                            std::string_view key);

}  // namespace quillet
