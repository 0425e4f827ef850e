#pragma once

#include "pdf/read/document_signatures.h"
#include "pdf/write/save_request.h"

namespace quillet {

// The sentences a certified document's refusals show; the editor shows the
// same ones before the user saves.
inline constexpr char kCertifiedNoChanges[] =
    "This document is certified against any change, so a changed copy cannot be saved.";
inline constexpr char kCertifiedNoItems[] =
    "This document is certified for filling in and signing only, so nothing can be placed on its pages.";
inline constexpr char kCertifiedNoLock[] =
    "This document is certified for filling in and signing only, so its answers cannot be locked.";

// Throws UserMessageError (unsupported) with one of the sentences above when
// the file's certification forbids the request: no change at all under P=1;
// under P=2 and P=3 answers pass, but items and the lock change the pages.
void requireAllowedBySignatures(const SaveRequest& request, const SignatureFacts& signatures);

}  // namespace quillet
