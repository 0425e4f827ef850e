// A certified document in the editor: what its certification forbids is
// refused when the user tries it, with the save's own sentence, and the field
// that holds the signature asks for no signature.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>

#include "items/items_walk.h"
#include "pdf/write/signature_permissions.h"
#include "session/session_fixtures.h"
#include "support/signed_fixtures.h"
#include "ui/controls/style.h"
#include "ui/items/certification_refusal.h"
#include "ui/items/field_marker.h"
#include "ui/items/page_overlays.h"
#include "ui/shell/notice_board.h"

using namespace quillet;
using testing_support::ItemsWalk;

namespace {

class CertifiedDocumentWalkTest : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }

    // The editor on the signed form certified with P (0: signed, not certified).
    void open(int permission) {
        // A fresh signing identity is made in the temporary folder each time the editor is opened.
        identity_ = std::make_unique<testing_support::SigningIdentity>(folder_.path(), "/CN=Ada Signer");
        walk = std::make_unique<ItemsWalk>();
        // The empty string goes with the permission as the second part of the signing options.
        ASSERT_TRUE(walk->open(testing_support::signedForm(*identity_, {permission, ""})));
    }

    QString notice() const { return walk->harness.window.findChild<NoticeBoard*>()->current(); }
    AppContext& context() const { return *walk->harness.app->context(); }

    // Returns null when no marker has that full field name.
    FieldMarker* marker(const std::string& name) const {
        for (FieldMarker* each : walk->overlays()->markers())
            if (each->field().fullName == name) return each;
        return nullptr;
    }

    testing_support::TemporaryFolder folder_{"quillet-certified-walk"};
    std::unique_ptr<testing_support::SigningIdentity> identity_;
    std::unique_ptr<ItemsWalk> walk;
};

TEST_F(CertifiedDocumentWalkTest, RefusesWhatTheCertificationForbidsWhenTried) {
    const struct {
        int permission;
        DocumentChange change;
        const char* refusal;  // null: allowed
    } cases[] = {
        {0, DocumentChange::item, nullptr},
        {0, DocumentChange::lock, nullptr},
        {1, DocumentChange::answer, kCertifiedNoChanges},
        {1, DocumentChange::item, kCertifiedNoChanges},
        {2, DocumentChange::answer, nullptr},
        {2, DocumentChange::item, kCertifiedNoItems},
        {3, DocumentChange::answer, nullptr},
        {3, DocumentChange::lock, kCertifiedNoLock},
    };
    // Each open has a notice board of its own, which shows the first refusal
    // for a while: one refused kind of change per open.
    int opened = -1;
    // Cases are grouped by permission, so each P is opened once and then shared by the cases after
    // it.
    for (const auto& c : cases) {
        if (c.permission != opened) {
            open(c.permission);
            opened = c.permission;
        }
        // The check must refuse exactly when a refusal text is expected. When it refuses, the
        // notice board must show that same text.
        EXPECT_EQ(refusedByCertification(context(), c.change), c.refusal != nullptr) << "P=" << c.permission;
        if (c.refusal) {
            EXPECT_EQ(notice(), QString::fromUtf8(c.refusal)) << "P=" << c.permission;
        }
    }
}

TEST_F(CertifiedDocumentWalkTest, AChipOrTheLockSwitchIsRefusedAtOnce) {
    open(2);
    EditingSession& session = walk->session();
    // Under P = 2 adding items is forbidden, so the chip click arms nothing and posts the refusal.
    QTest::mouseClick(walk->chip(ItemKind::check), Qt::LeftButton);
    EXPECT_FALSE(session.armedKind()) << "nothing is armed to be placed";
    EXPECT_EQ(notice(), QString::fromUtf8(kCertifiedNoItems));

    auto* lock = walk->harness.window.findChild<QCheckBox*>(QStringLiteral("lockAnswersSwitch"));
    ASSERT_TRUE(lock);
    // Trying to switch the lock on is undone at once: the box falls back to unchecked and the
    // session keeps answers unlocked.
    lock->setChecked(true);
    EXPECT_FALSE(lock->isChecked());
    EXPECT_FALSE(session.lockAnswers());
}

TEST_F(CertifiedDocumentWalkTest, TheSignedFieldShowsNoSignHereAndTakesNoSignature) {
    open(0);
    FieldMarker* signedField = marker("Approval");
    ASSERT_TRUE(signedField);
    // Alpha is masked off so that only the RGB value is compared with the sign-here colour. A
    // single matching pixel fails the test.
    const QImage image = signedField->grab().toImage();
    int signHere = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == style::fieldMarker::kSignHereColour) ++signHere;
    EXPECT_EQ(signHere, 0) << "no \"Sign here\" over a signature already made";
    // Clicking the already signed field must not add a signature item.
    QTest::mouseClick(signedField, Qt::LeftButton);
    EXPECT_TRUE(walk->session().items().empty());
}

}  // namespace
