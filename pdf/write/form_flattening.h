#pragma once

#include <set>
#include <utility>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/write/page_edits.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// Widgets by object number and generation.
using WidgetKeys = std::set<std::pair<int64_t, int64_t>>;

// Draws what every widget of every field shows into each page that lists it
// and takes the widget off those pages ("Lock the answers"); the widgets in
// `kept` stay as they are.
void flattenFields(PdfUpdate& update, PageEdits& edits, const std::vector<FormField>& fields,
                   const WidgetKeys& kept = {});

// "q sx 0 0 sy tx ty cm": how a form XObject's box lands in an annotation rectangle.
std::string appearancePlacement(PdfUpdate& update, const PdfObjectPtr& rect, const PdfStream& appearance);

}  // namespace quillet
