#include "pdf/write/signature_permissions.h"

#include "errors/user_message_error.h"

namespace quillet {

const char* certificationRefusal(DocumentChange change, const SignatureFacts& signatures) {
    if (!signatures.docMdp) return nullptr;
    if (*signatures.docMdp == 1) return kCertifiedNoChanges;
    switch (change) {
        case DocumentChange::answer:
            return nullptr;
        case DocumentChange::item:
            return kCertifiedNoItems;
        case DocumentChange::lock:
            return kCertifiedNoLock;
    }
    return nullptr;
}

void requireAllowedBySignatures(const SaveRequest& request, const SignatureFacts& signatures) {
    const auto require = [&signatures](bool made, DocumentChange change) {
        const char* refusal = made ? certificationRefusal(change, signatures) : nullptr;
        if (refusal) throw UserMessageError(ErrorKind::unsupported, refusal);
    };
    require(!request.records.empty(), DocumentChange::item);
    require(!request.answers.empty(), DocumentChange::answer);
    require(request.lock, DocumentChange::lock);
}

}  // namespace quillet
