#pragma once

#include <string>

#include "pdf/read/document_analysis.h"

namespace quillet {

// The JSON report of `quillet info`: page sizes, form fields and how the file was read.
std::string infoJson(const DocumentAnalysis& analysis);

}  // namespace quillet
