#pragma once

#include "pdf/write/save_request.h"

namespace quillet {

// Turns the opened document and the user's edits into the signed copy, or
// fails with one UserMessageError; never returns a partly edited copy.
SaveResult runSave(const SaveRequest& request);

// runSave with the copy in pieces, for callers that write it out without holding it whole.
SignedCopy runSaveToCopy(const SaveRequest& request);

}  // namespace quillet
