#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/read/pdf_document.h"

namespace quillet {

// The bounds ISO 32000 sets on a file's cross-reference data, beyond which
// other readers refuse a file or read it wrongly.
constexpr int64_t kLargestGeneration = 65'535;
// A classic table writes an offset in ten digits.
constexpr int64_t kLargestTableOffset = 9'999'999'999;

// The first thing in the document's cross-reference data (every entry read,
// and the newest trailer's Size) that passes those bounds, as a sentence for
// the user; nothing when all of it stays within them.
std::optional<std::string> formatLimitBreach(const PdfDocument& document);

}  // namespace quillet
