#pragma once

#include <memory>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/read/pdf_document.h"
#include "pdf/write/form_flattening.h"

namespace quillet {

// Whether a save leaves the field exactly as it is: a signature field that
// holds a signature, or a field a signature's lock keeps from changing.
bool keptAsItIs(const FormField& field);

// The widgets of the fields a save leaves as they are.
WidgetKeys keptWidgets(const std::vector<FormField>& fields);

// The roots of the field trees holding those fields, in field order, each
// once: what the form's Fields still lists once the other answers are locked.
std::vector<PdfObjectPtr> keptFieldRoots(PdfDocument& document, const std::vector<FormField>& fields);

}  // namespace quillet
