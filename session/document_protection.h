#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string>

#include "pdf/read/file_bytes.h"
#include "session/engine_document.h"

namespace quillet {

// Permission bits of an encrypted document that let us change it.
constexpr uint32_t kPermissionModifyContents = 8;
constexpr uint32_t kPermissionAnnotate = 32;  // add or modify annotations, fill in forms
constexpr uint32_t kPermissionFillForms = 256;

// The first security revision whose permissions carry the fill-in bit; in
// revision 2 that bit means nothing and reads as set.
constexpr int kFirstRevisionWithFillForms = 3;

// Told to the user when a protected document that allows changes is opened.
inline constexpr char kProtectedNotice[] =
    "This PDF was protected. Its permissions allow changes, so the signed copy is saved without the "
    "protection.";

// Whether any of the three bits is set (the fill-in bit only from
// revision 3 on).
bool allowsChanges(uint32_t permissions, int securityRevision = kFirstRevisionWithFillForms);

// A document ready for editing and the bytes that the own reader reads and the
// signed copy is written as an update of.
struct EditableDocument {
    std::shared_ptr<EngineDocument> document;
    FileBytes bytes{std::string()};
    bool wasProtected = false;
};

// PDFium does not enforce permissions: we do. An unprotected document is kept
// as it is with its bytes. A protected one that allows no change is closed and
// refused ("The author of this PDF does not allow changes to it."). Otherwise
// its copy without security replaces it: the protected document is closed and
// the copy's bytes are opened with openWithEngine (no password) and become
// the document's bytes. A copy that PDFium cannot write is an internal error.
QFuture<EditableDocument> prepareForEditing(std::shared_ptr<EngineDocument> opened, FileBytes bytes);

}  // namespace quillet
