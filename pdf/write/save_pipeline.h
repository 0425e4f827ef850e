#pragma once

#include "pdf/read/parsed_document.h"
#include "pdf/write/save_request.h"

namespace quillet {

// Turns the opened document and the user's edits into the signed copy, or
// fails with one UserMessageError; never returns a partly edited copy.
SaveResult runSave(const SaveRequest& request, const ParsedDocument* parsed = nullptr);

// runSave with the copy in pieces, for callers that write it out without holding it whole.
// `parsed`, when given, is the request's documentBytes as the open already read
// them (a save that follows the open at once): the save then reads nothing again.
SignedCopy runSaveToCopy(const SaveRequest& request, const ParsedDocument* parsed = nullptr);

}  // namespace quillet
