#pragma once

#include "pdf/read/pdf_document.h"
#include "pdf/read/pdf_page.h"

namespace quillet {

enum class PageContentHealth { readable, damaged, tooComplex };

// Whether the reader can read what draws a page: its content streams and the
// forms its resources hold, each decoded and its arrays and dictionaries
// nested within the reader's limits. Tells a page whose text no reader can
// take from one that simply lacks a text.
PageContentHealth pageContentHealth(PdfDocument& document, const PdfPage& page);

}  // namespace quillet
