#pragma once

#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/write/page_edits.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// Draws what every widget of every field shows into each page that lists it
// and takes the widget off those pages ("Lock the answers").
void flattenFields(PdfUpdate& update, PageEdits& edits, const std::vector<FormField>& fields);

// "q sx 0 0 sy tx ty cm": how a form XObject's box lands in an annotation rectangle.
std::string appearancePlacement(PdfUpdate& update, const PdfObjectPtr& rect, const PdfStream& appearance);

}  // namespace quillet
