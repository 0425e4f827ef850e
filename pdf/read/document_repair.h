#pragma once

#include "pdf/read/pdf_document.h"

namespace quillet {

// Rebuilds the entry table and the trailer from the objects found in the
// file; throws "This PDF is damaged beyond repair." when no trailer can be had.
void repairDocument(PdfDocument& document);

}  // namespace quillet
