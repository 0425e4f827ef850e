#pragma once

#include "pdf/read/pdf_document.h"

namespace quillet {

// Sections followed along Prev before the chain counts as looping.
constexpr size_t kMaxXrefSections = 500;
// Entries one classic subsection may declare.
constexpr int64_t kMaxXrefSubsectionCount = 10'000'000;
// startxref is looked for only this close to the end of the file.
constexpr size_t kStartxrefSearchWindow = 2048;
constexpr int64_t kMaxXrefFieldWidth = 8;

// Reads the cross-reference chain from the file's last startxref into the
// document's entry table, setting trailer, startxrefOffset and usesXrefStream.
// Throws on any fault; the caller answers with the repair scan.
void readXrefChain(PdfDocument& document);

}  // namespace quillet
