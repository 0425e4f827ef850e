// A certified document with a field lock, opened, answered, locked and saved
// through the editing session with PDFium behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "pdf/write/signature_permissions.h"
#include "session/pdfium_engine.h"
#include "session_test_support.h"
#include "support/pdfsig_check.h"
#include "support/signed_fixtures.h"

using namespace quillet;

namespace {

// The find_if result is dereferenced unchecked, so the name must exist among the session's fields.
const FormField& fieldNamed(const EditingSession& session, const std::string& name) {
    const auto& fields = session.fields();
    return *std::find_if(fields.begin(), fields.end(),
                         [&](const FormField& f) { return f.fullName == name; });
}

std::optional<std::string> save(EditingSession& session) {
    auto saving = session.produceSignedCopy();
    testing_support::awaitFuture(saving);
    return saving.result();
}

TEST(SignedDocumentSession, KeepsTheSignatureAndRefusesWhatTheCertificationForbids) {
    SKIP_WITHOUT_PDFIUM();
    testing_support::TemporaryFolder folder("quillet-signed-session");
    testing_support::SigningIdentity identity(folder.path(), "/CN=Ada Signer");
    // Name opens read-only because the lock passed here names it. Notes is not named and stays
    // editable.
    const std::string bytes = testing_support::signedForm(identity, {2, "/Action /Include /Fields [(Name)]"});
    EditingSession session(SessionServices{pdfiumEngine(), testing_support::publicSansBytes, {}});
    testing_support::awaitFuture(session.openDocument(FileBytes(bytes), "certified.pdf", std::nullopt));
    ASSERT_TRUE(session.document()) << session.errorMessage().value_or("").toStdString();

    ASSERT_TRUE(session.noticeMessage());
    // The notice starts with the common name of the signing identity and the signing time.
    EXPECT_TRUE(session.noticeMessage()->startsWith("Signed by Ada Signer on 2026-12-16 12:00:00 +00:00"));
    EXPECT_TRUE(fieldNamed(session, "Name").readOnly);
    EXPECT_FALSE(fieldNamed(session, "Notes").readOnly);

    session.setAnswer(fieldNamed(session, "Notes"), "Seen");
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    // This certification refuses placing an item on the page with kCertifiedNoItems, even though
    // the answer to Notes is allowed.
    EXPECT_FALSE(save(session));
    EXPECT_EQ(session.errorMessage().value_or("").toStdString(), kCertifiedNoItems);

    session.deleteItem(session.items().back().id);
    // Locking the answers is refused with its own message. The save only succeeds once the item is
    // gone and the lock is off.
    session.setLockAnswers(true);
    EXPECT_FALSE(save(session));
    EXPECT_EQ(session.errorMessage().value_or("").toStdString(), kCertifiedNoLock);

    session.setLockAnswers(false);
    const std::optional<std::string> copy = save(session);
    ASSERT_TRUE(copy) << session.errorMessage().value_or("").toStdString();
    testing_support::writeFile(folder / "copy.pdf", *copy);
    // Checks the signatures of the written copy, so the appended changes must have left the signed
    // bytes intact.
    EXPECT_TRUE(testing_support::signaturesValid(folder / "copy.pdf"));
}

}  // namespace
