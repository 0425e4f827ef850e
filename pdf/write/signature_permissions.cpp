/*
 * Refuses a save request that the document's certification forbids, by throwing one of the fixed
 * refusal sentences.
 */
#include "pdf/write/signature_permissions.h"

#include "errors/user_message_error.h"

namespace quillet {

void requireAllowedBySignatures(const SaveRequest& request, const SignatureFacts& signatures) {
    // A file without a certification level is never checked.
    if (!signatures.docMdp) return;
    const bool changes = !request.records.empty() || !request.answers.empty() || request.lock;
    if (*signatures.docMdp == 1 && changes)
        throw UserMessageError(ErrorKind::unsupported, kCertifiedNoChanges);
    // Reached under P=1 only when nothing changes; answers alone pass every check.
    if (!request.records.empty()) throw UserMessageError(ErrorKind::unsupported, kCertifiedNoItems);
    if (request.lock) throw UserMessageError(ErrorKind::unsupported, kCertifiedNoLock);
}

}  // namespace quillet
