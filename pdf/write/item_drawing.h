#pragma once

#include "pdf/write/draw_records.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/page_edits.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// Most ink points one item may have.
constexpr size_t kMaxInkPoints = 20000;

// Appends the item's content to its page's edit and adds the objects it needs.
void drawItem(const DrawRecord& record, PdfUpdate& update, EmbeddedFont& font, PageEdits& edits);

}  // namespace quillet
