#pragma once

#include <string>

namespace quillet {

// The file name the sample opens under.
inline constexpr const char* kSampleDocumentName = "sample-agreement.pdf";

// The two-page sample service agreement with its four form fields; always the same bytes.
std::string buildSampleDocument();

}  // namespace quillet
