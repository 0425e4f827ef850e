#pragma once

#include <string>
#include <vector>

#include "pdf/read/document_analysis.h"

namespace quillet {

// The form's current answers as a JSON object, field name to answer, in the
// forms `sign --answer` and `sign --answers` take.
std::string answersJson(const DocumentAnalysis& analysis);

// `quillet info FILE --answers` and `quillet export FILE -o OUT.{json,fdf,xfdf}`.
int runAnswersInfo(const std::vector<std::string>& args);
int runExportCommand(const std::vector<std::string>& args);

}  // namespace quillet
