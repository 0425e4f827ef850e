/*
 * Checks whether an opened engine document may be edited and, if it is protected but allows
 * changes, replaces it with an unencrypted copy. The copy is made, the protected document closed,
 * and the copy's bytes reopened, all chained into one future.
 */
#include "session/document_protection.h"

#include <stdexcept>

#include "session/document_error.h"
#include "session/open_with_engine.h"

namespace quillet {

bool allowsChanges(uint32_t permissions, int securityRevision) {
    uint32_t changing = kPermissionModifyContents | kPermissionAnnotate;
    // With revision 2 and only bit 256 set, changing is 8|32 and 256 & 40 is 0, so changes are
    // refused. With revision 3 and the same bits, changes are allowed.
    if (securityRevision >= kFirstRevisionWithFillForms) changing |= kPermissionFillForms;
    return (permissions & changing) != 0;
}

QFuture<EditableDocument> prepareForEditing(std::shared_ptr<EngineDocument> opened, FileBytes bytes) {
    if (!opened->isProtected())
        return QtFuture::makeReadyFuture(EditableDocument{std::move(opened), std::move(bytes), false});
    if (!allowsChanges(opened->permissions(), opened->securityRevision())) {
        opened->close();
        return QtFuture::makeExceptionalFuture<EditableDocument>(std::make_exception_ptr(
            DocumentError(ErrorKind::protectedFile, "The author of this PDF does not allow changes to it.")));
    }
    // The engine is kept here because the protected document is closed before the reopen runs, and
    // the reopen needs a live engine.
    std::shared_ptr<PdfEngine> engine = opened->sharedEngine();
    return opened->engine()
        .copyWithoutSecurity(opened->id())
        .then([opened](std::optional<std::string> copy) {
            opened->close();
            if (!copy) throw std::runtime_error("PDFium could not write the document without its security");
            return std::move(*copy);
        })
        .then([engine](std::string copy) {
            auto reopening = openWithEngine(engine, copy, kDocumentSizeLimit, std::nullopt);
            // The copy is moved into this continuation so its bytes outlive the reopen and become
            // the editable bytes.
            return reopening.then([copy = std::move(copy)](std::shared_ptr<EngineDocument> document) {
                return EditableDocument{std::move(document), copy, true};
            });
        })
        .unwrap();
}

}  // namespace quillet
