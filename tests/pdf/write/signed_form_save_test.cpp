// Saving a form that carries a certificate signature: the new revision
// never redefines the signature field, its widget or its dictionary, and the
// lock draws every other field into the page.
#include <gtest/gtest.h>

#include "pdf/read/document_signatures.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/save_pipeline.h"
#include "save_fixtures.h"
#include "support/pdfsig_check.h"
#include "support/signed_fixtures.h"

using namespace quillet;
using namespace testing_support;

TEST(SignedFormSave, TheLockLeavesTheSignatureAsItIs) {
    TemporaryFolder folder("quillet-signed-save");
    SigningIdentity identity(folder.path(), "/CN=Ada Signer");
    const std::string original = signedForm(identity, {});
    for (bool lock : {false, true}) {
        SCOPED_TRACE(lock ? "locked" : "answered");
        SaveRequest request = requestFor(original);
        request.answers.set("Name", "Ada");
        request.lock = lock;
        const SignedCopy copy = runSaveToCopy(request);
        ASSERT_EQ(copy.keptPrefix, original.size());
        // Object 5 is the signature field and its widget, object 6 its signature.
        EXPECT_EQ(copy.appended.find("\n5 0 obj"), std::string::npos);
        EXPECT_EQ(copy.appended.find("\n6 0 obj"), std::string::npos);

        const std::string bytes = copy.bytes();
        writeFile(folder / "copy.pdf", bytes);
        EXPECT_TRUE(signaturesValid(folder / "copy.pdf"));
        auto document = parsePdf(bytes);
        const std::vector<FormField> fields = collectFields(*document);
        const SignatureFacts facts = readSignatures(*document, fields);
        ASSERT_EQ(facts.signatures.size(), 1u);
        EXPECT_EQ(facts.signatures[0].signer, "Ada Signer");
        EXPECT_EQ(fields.size(), lock ? 1u : 3u);
    }
}
