#pragma once

#include "session/document_error.h"

namespace quillet {

// The PDF engine went past its limits with a document, or stopped while it
// worked on one: "This PDF is too complex to open safely."
class TooComplexError : public DocumentError {
public:
    TooComplexError() : DocumentError(ErrorKind::beyondLimits, "This PDF is too complex to open safely.") {}
};

}  // namespace quillet
