#pragma once

#include <QFuture>
#include <memory>
#include <string>
#include <vector>

#include "pdf/read/document_signatures.h"
#include "pdf/read/file_bytes.h"
#include "pdf/write/placed_item.h"
#include "pdf/write/save_request.h"
#include "session/pdf_engine.h"
#include "session/save_check.h"

namespace quillet {

// Stands before a failure of the check wherever it is shown; stays English.
inline constexpr char kCheckFailedPrefix[] = "The signed copy could not be checked: ";

// What a signed copy must show, taken from the editing session when the
// check starts.
struct SignedCopyExpectations {
    int pageCount = 0;  // of the open document
    FieldAnswers answers;
    bool answersLocked = false;
    std::vector<PlacedItem> items;
    // The certificate signatures of the opened file, each to be kept as it is.
    std::vector<DocumentSignature> signatures{};
};

// Reads the signed copy back before it is offered for saving, in a
// background worker, and fails at the first of:
// - the own reader counts other pages than the open document has: "The page count changed.";
// - answers locked, yet an answered field is still in the form: "A field was not locked.";
// - otherwise an answered field missing or holding another value:
//   "The field \"NAME\" was not saved.";
// - PDFium cannot open the copy (openWithEngine, 100 MB, no password): its message;
// - a text or date item whose text, all white space removed, is not in its
//   page's text, all white space removed (a text beyond Latin: both taken
//   as comparableText gives them):
//   "The text \"TEXT\" could not be found on page N.";
// - a signature of the opened file missing from the copy, or its dictionary,
//   byte range or contents changed: "The signature \"NAME\" was not kept.".
// Those are DocumentErrors; a UserMessageError of the own reader passes
// unchanged. The PDFium document it opens is closed in every case.
QFuture<SaveCheck> checkSignedCopy(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                   SignedCopyExpectations expected);

}  // namespace quillet
