// The pad's Type tab through the running application on the offscreen
// platform: a name typed into the field, a face picked with the mouse, the
// signature placed and saved; names that cannot be a signature; initials
// taken from a typed name; a typed signature remembered across a restart.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app_harness.h"
#include "pad_drawing.h"
#include "pdf/write/sample_document.h"
#include "screenshot_saving.h"
#include "session/session_fixtures.h"
#include "signatures/typed_signature.h"
#include "support/test_files.h"
#include "ui/pad/face_preview.h"
#include "ui/pad/signature_pad.h"
#include "ui/pad/typed_name_panel.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::waitUntil;
using testing_support::whenPadOpens;

namespace {

// Switches to the Type tab by clicking the centre of tab 1 in the tab bar, as a user would; the
// ASSERT only returns from this helper.
void openTypeTab(SignaturePad& pad) {
    QTabBar* bar = pad.tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(pad.tabs()->currentIndex(), 1);
}

// Each face preview is named "face-" followed by the face's id, as in face-great-vibes.
FacePreview* preview(SignaturePad& pad, const char* face) {
    return pad.findChild<FacePreview*>(QStringLiteral("face-") + QLatin1String(face));
}

QAbstractButton* useButton(SignaturePad& pad) {
    return pad.findChild<QAbstractButton*>(QStringLiteral("useButton"));
}

// Text of the label where the Type tab says why a name is refused; empty when the name is accepted
// or the field is blank.
QString message(SignaturePad& pad) {
    return pad.findChild<QLabel*>(QStringLiteral("typedNameMessage"))->text();
}

// Counts /FontFile in qpdf's QDF output, with object streams disabled so font descriptors appear
// as plain text; the substring also matches /FontFile2 and /FontFile3. Moving one past each hit
// keeps a match from being counted twice.
int fontFiles(const QString& pdf) {
    const std::string text = testing_support::runCommand(
                                 "qpdf --qdf --object-streams=disable '" + pdf.toStdString() + "' -", false)
                                 .output;
    int count = 0;
    for (std::size_t at = 0; (at = text.find("/FontFile", at)) != std::string::npos; ++at) ++count;
    return count;
}

class TypedSignatureWalk : public testing::Test {
protected:
    // Loads the sample document through the Sample button and waits for it, then checks that the
    // session offers every handwriting face; without PDFium the test is skipped.
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        harness.find<QAbstractButton>(QStringLiteral("Sample"))->click();
        ASSERT_TRUE(waitUntil([&] { return session().document() != nullptr; }));
        ASSERT_EQ(session().handwritingFaces().size(), kHandwritingFaces.size());
    }

    EditingSession& session() { return *harness.app->session(); }
    AppContext& context() { return *harness.app->context(); }

    AppHarness harness;
};

TEST_F(TypedSignatureWalk, TypeANamePickAFacePlaceAndSave) {
    bool checked = false;
    // Clicking Signature below opens the pad and these steps run while it is open; checked shows
    // they reached the end before Use.
    whenPadOpens([&](SignaturePad& pad) {
        openTypeTab(pad);
        // On the Type tab, Use waits for a name and Clear is hidden.
        EXPECT_FALSE(useButton(pad)->isEnabled()) << "nothing typed yet";
        EXPECT_FALSE(pad.findChild<QAbstractButton*>(QStringLiteral("clearButton"))->isVisible());
        QLineEdit* field = pad.typedNamePanel()->nameField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Jane Q. Public"));
        // Every face preview already renders the typed name.
        for (FacePreview* face : pad.typedNamePanel()->previews()) {
            ASSERT_TRUE(face->drawing()) << face->face().name;
            EXPECT_EQ(face->drawing()->name, "Jane Q. Public");
        }
        EXPECT_TRUE(preview(pad, "dancing-script")->isChecked()) << "the first face is chosen at first";
        QTest::mouseClick(preview(pad, "great-vibes"), Qt::LeftButton);
        EXPECT_TRUE(preview(pad, "great-vibes")->isChecked());
        EXPECT_EQ(message(pad), QString());
        const QDir folder(QStringLiteral(QUILLET_BINARY_DIR "/screenshots"));
        QDir().mkpath(folder.path());
        testing_support::savePicture(pad, folder, QStringLiteral("pad-typed"));
        checked = true;
        QTest::mouseClick(useButton(pad), Qt::LeftButton);
    });
    harness.find<QAbstractButton>(QStringLiteral("Signature"))->click();
    ASSERT_TRUE(checked);
    // The choice made on the Type tab reaches the session as a typed drawing in the picked face,
    // with the signature kind armed for placing.
    const SharedInkDrawing& signature = session().drawings().signature();
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->kind, InkKind::typed);
    EXPECT_EQ(signature->face, "great-vibes");
    EXPECT_EQ(session().armedKind(), ItemKind::signature);

    ASSERT_TRUE(session().addItem(ItemKind::signature, 300, 600));
    const PlacedItem& item = session().items().back();
    // The placed item keeps the typed drawing's aspect.
    EXPECT_NEAR(item.width / item.height, signature->aspect, 1e-6);
    const QString target = QDir(harness.folder.path()).filePath(QStringLiteral("typed.pdf"));
    // The scripted save dialog answers with this path.
    harness.dialogs.saveAnswer = target;
    harness.find<QAbstractButton>(QStringLiteral("Save signed PDF"))->click();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(target) && !session().busy(); }));
    EXPECT_TRUE(testing_support::passesQpdfCheck(target.toStdString()));
    // A fresh copy of the sample document is written only to count its fonts; equal counts mean
    // the save added no font program for the typed signature.
    const QString original = QDir(harness.folder.path()).filePath(QStringLiteral("sample.pdf"));
    QFile copy(original);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(QByteArray::fromStdString(buildSampleDocument()));
    copy.close();
    EXPECT_EQ(fontFiles(target), fontFiles(original)) << "the typed signature embeds no font";
}

// Each name the pad cannot take keeps the dialog open, Use off, and says why
// (or says nothing while the field is empty).
TEST_F(TypedSignatureWalk, NamesThatCannotBeASignature) {
    bool checked = false;
    // Each refused name leaves Use off and the pad open; blank and space-only input show no
    // message, while too-long and unsupported-script names each show one.
    whenPadOpens([&](SignaturePad& pad) {
        openTypeTab(pad);
        QLineEdit* field = pad.typedNamePanel()->nameField();
        const struct {
            const char* what;
            QString name;
            QString message;
        } cases[] = {
            {"empty", QString(), QString()},
            {"spaces", QStringLiteral("   "), QString()},
            {"300 characters", QString(300, QLatin1Char('a')),
             QStringLiteral("A typed signature can be at most 64 characters long.")},
            {"Arabic", QStringLiteral("ليلى"),
             QStringLiteral("None of the handwriting styles can write this name.")},
            {"Chinese", QStringLiteral("王小明"),
             QStringLiteral("None of the handwriting styles can write this name.")},
        };
        for (const auto& c : cases) {
            field->setText(c.name);
            EXPECT_FALSE(useButton(pad)->isEnabled()) << c.what;
            EXPECT_EQ(message(pad), c.message) << c.what;
            EXPECT_TRUE(pad.isVisible()) << c.what;
        }
        // Cyrillic: the faces without it step aside and the first that has it is chosen.
        field->setText(QStringLiteral("Анна Ёлкина"));
        // With Cyrillic, the faces that lack it are disabled and the choice moves to great-vibes,
        // the first face that has it.
        EXPECT_TRUE(useButton(pad)->isEnabled());
        EXPECT_TRUE(preview(pad, "great-vibes")->isChecked());
        for (const char* latinOnly : {"dancing-script", "allura", "sacramento"})
            EXPECT_FALSE(preview(pad, latinOnly)->isEnabled()) << latinOnly;
        EXPECT_TRUE(preview(pad, "marck-script")->isEnabled());
        // A click on a disabled face leaves the choice where it was.
        QTest::mouseClick(preview(pad, "allura"), Qt::LeftButton);
        EXPECT_TRUE(preview(pad, "great-vibes")->isChecked())
            << "a face that cannot write the name is not chosen";
        checked = true;
    });
    // The steps never press Use, so whenPadOpens cancels the pad and no result comes back.
    EXPECT_FALSE(showSignaturePad(&harness.window, context(), false, false));
    EXPECT_TRUE(checked);
}

// Initials start as the typed signature's first letters; the typed
// signature itself is offered again on the Type tab.
TEST_F(TypedSignatureWalk, InitialsStartFromTheTypedName) {
    // A typed signature in the second face, not remembered, seeds what the next pads show.
    const HandwritingFace& face = session().handwritingFaces().at(1);
    session().setDrawing(ItemKind::signature, typedSignature(face, u"Jane Quinn Public"), false);
    whenPadOpens([](SignaturePad& pad) {
        // Opened for initials, the pad starts on the Type tab with the initials already filled in,
        // so Use is on.
        EXPECT_EQ(pad.tabs()->currentIndex(), 1);
        EXPECT_EQ(pad.typedNamePanel()->nameField()->text(), QStringLiteral("JQP"));
        EXPECT_TRUE(useButton(pad)->isEnabled());
        QTest::mouseClick(useButton(pad), Qt::LeftButton);
    });
    const std::optional<PadResult> initials = showSignaturePad(&harness.window, context(), true, false);
    ASSERT_TRUE(initials);
    EXPECT_EQ(initials->drawing.name, "JQP");
    // Opened for the signature again, the field holds the full typed name; the steps leave the pad
    // open, so whenPadOpens cancels it and the result is ignored.
    whenPadOpens([](SignaturePad& pad) {
        EXPECT_EQ(pad.typedNamePanel()->nameField()->text(), QStringLiteral("Jane Quinn Public"));
    });
    showSignaturePad(&harness.window, context(), false, false);
}

// Initials keep each letter's case, skip words that begin with no letter, keep a letter outside
// the Basic Multilingual Plane whole, and, as the Tolkien case pins, take nothing from the
// trailing Jr.
TEST(InitialsOfTest, FirstLetterOfEachWord) {
    const struct {
        QString name;
        QString initials;
    } cases[] = {
        {QStringLiteral("Jane Q. Public"), QStringLiteral("JQP")},
        {QStringLiteral("  anna   karenina "), QStringLiteral("ak")},
        {QStringLiteral("Анна Ёлкина"), QStringLiteral("АЁ")},
        {QStringLiteral("J. R. R. Tolkien Jr"), QStringLiteral("JRRT")},
        {QStringLiteral("- 42 Zoë"), QStringLiteral("Z")},
        {QStringLiteral("𝒜da Lovelace"), QStringLiteral("𝒜L")},
    };
    for (const auto& c : cases) EXPECT_EQ(initialsOf(c.name), c.initials) << c.name.toStdString();
}

}  // namespace
