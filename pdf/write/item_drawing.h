#pragma once

#include "pdf/write/draw_records.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/page_edits.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// Most ink points one item may have.
constexpr size_t kMaxInkPoints = 20000;
// Most outline points (three to a cubic segment) of one typed signature.
constexpr size_t kMaxInkOutlinePoints = 100'000;
// A typed signature's outlines are written in a frame of this many units
// across the item's box each way, so their points, kept to ten-thousandths
// of the box, are written as whole numbers.
constexpr double kOutlineFrameUnits = 10'000;

// Appends the item's content to its page's edit and adds the objects it needs.
void drawItem(const DrawRecord& record, PdfUpdate& update, EmbeddedFont& font, PageEdits& edits);

}  // namespace quillet
