/*
 * Builds the opening notice for a signed document as one English paragraph: a who-and-when
 * sentence for each signature, then how saving treats them, then the certification sentence when
 * docMdp is set, then the read-only sentence when any signature carries a lock.
 */
#include "ui/state/signature_notice.h"

namespace quillet {

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    // Example: {"a", "b"} gives "a, b"; an empty list gives an empty string.
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string whoAndWhen(const DocumentSignature& signature) {
    std::string text = "Signed by " + signature.signer.value_or("a signer whose name could not be read");
    if (signature.signingTime) text += " on " + *signature.signingTime;
    text += " (field \"" + signature.fieldName + "\").";
    if (!signature.unreadable.empty())
        text += " Some of this signature could not be read: " + joined(signature.unreadable) + ".";
    return text;
}

std::string certification(int permission) {
    // Permission 1 forbids every change; any other value is described as the fill-in-and-sign
    // level.
    if (permission == 1)
        return " The signer certified it against any change, so a changed copy cannot be saved.";
    return " The signer certified it for filling in and signing only: answers can be saved, but nothing can "
           "be "
           "placed on its pages and the answers cannot be locked.";
}

}  // namespace

std::optional<std::string> signatureNotice(const SignatureFacts& facts) {
    if (facts.empty()) return std::nullopt;
    std::string text;
    bool locks = false;
    for (const DocumentSignature& signature : facts.signatures) {
        text += (text.empty() ? "" : " ") + whoAndWhen(signature);
        // One lock among all the signatures is enough for the read-only sentence, which is added
        // once.
        locks = locks || signature.lock.has_value();
    }
    text += facts.signatures.size() == 1
                ? " Saving adds your changes after the signature, which stays as it is."
                : " Saving adds your changes after the signatures, which stay as they are.";
    if (facts.docMdp) text += certification(*facts.docMdp);
    if (locks) text += " The fields a signature locks are read-only.";
    return text;
}

}  // namespace quillet
