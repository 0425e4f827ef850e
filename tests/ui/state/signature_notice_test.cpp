// The editor's notice on opening a signed document.
#include "ui/state/signature_notice.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// Builds one signature on the field "Approval". A nullopt signer or time stands for a value that
// could not be read, and the notice words that case differently.
DocumentSignature signature(std::optional<std::string> signer, std::optional<std::string> time) {
    DocumentSignature each;
    each.fieldName = "Approval";
    each.signer = std::move(signer);
    each.signingTime = std::move(time);
    return each;
}

}  // namespace

TEST(SignatureNotice, TellsWhoWhenAndWhatTheCertificationAllows) {
    // With no signatures at all, signatureNotice returns an empty optional rather than an empty
    // sentence.
    EXPECT_FALSE(signatureNotice({}));

    SignatureFacts one;
    one.signatures = {signature("Ada Signer", "2026-12-16 12:00:00 +00:00")};
    EXPECT_EQ(
        signatureNotice(one),
        "Signed by Ada Signer on 2026-12-16 12:00:00 +00:00 (field \"Approval\"). Saving adds your changes "
        "after the signature, which stays as it is.");

    SignatureFacts certified = one;
    // docMdp values 1 and 2 each pick their own certification sentence. Only a phrase is looked
    // up, so the rest of the wording can change freely.
    certified.docMdp = 1;
    EXPECT_NE(signatureNotice(certified)->find("certified it against any change"), std::string::npos);
    certified.docMdp = 2;
    EXPECT_NE(signatureNotice(certified)->find("nothing can be placed on its pages"), std::string::npos);
}

TEST(SignatureNotice, SaysWhatCouldNotBeRead) {
    SignatureFacts facts;
    facts.signatures = {signature(std::nullopt, std::nullopt), signature("Bo", std::nullopt)};
    // The unreadable parts are listed after that signature's own sentence, in the order given. The
    // lock on the second signature adds the closing read-only sentence, and having two signatures
    // switches the saving sentence to the plural.
    facts.signatures[0].unreadable = {"the signature's contents", "the byte range"};
    facts.signatures[1].lock = FieldLockRule{};
    EXPECT_EQ(
        signatureNotice(facts),
        "Signed by a signer whose name could not be read (field \"Approval\"). Some of this signature could "
        "not be read: the signature's contents, the byte range. Signed by Bo (field \"Approval\"). Saving "
        "adds your changes after the signatures, which stay as they are. The fields a signature locks are "
        "read-only.");
}
