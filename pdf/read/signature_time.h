#pragma once

#include <string>

namespace quillet {

// A PDF date ("D:20261216165534+01'00'") as "2026-12-16 16:55:34 +01:00";
// the text unchanged when it is not such a date. Missing parts of the time
// count as zero, a missing offset leaves the offset out.
std::string readableSignatureTime(const std::string& pdfDate);

}  // namespace quillet
