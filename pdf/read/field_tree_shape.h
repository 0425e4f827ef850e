#pragma once

#include "pdf/read/pdf_document.h"

namespace quillet {

// Whether the form's field tree (the AcroForm's Fields and their Kids)
// reaches some node along more than one path: the same child named twice in
// a Kids array, two parents sharing a kid, or a cycle. Such a tree can hold
// exponentially many paths though it has few nodes. Looks at each node once
// and at no more than the first two thousand; a damaged tree is not this
// function's concern and reads as false.
bool fieldTreeRepeatsNodes(PdfDocument& document);

}  // namespace quillet
