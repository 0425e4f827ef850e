// Work is never lost without asking: every step that closes the open
// document asks first while there are unsaved changes, a cancelled save
// leaves the editor as it was, undo and redo answer their keys wherever the
// focus is, and a wrong password keeps its dialog open.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "items/items_walk.h"
#include "pdf/write/sample_document.h"
#include "session/session_fixtures.h"
#include "support/test_files.h"
#include "ui/controls/message_banner.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/save/unsaved_changes_dialog.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::ItemsWalk;
using testing_support::ModalAnswer;
using testing_support::waitUntil;

namespace {

// Presses the button of the unsaved-changes dialog when it opens.
std::function<void(QWidget*)> press(const char* button) {
    // The callback fails the test if the modal is not the unsaved-changes dialog, then clicks the
    // button with the given object name.
    return [button](QWidget* modal) {
        ASSERT_TRUE(qobject_cast<UnsavedChangesDialog*>(modal)) << button;
        QTest::mouseClick(modal->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    };
}

// The QFile closes when the function returns, so the whole sample is on disk before any step opens
// the returned path.
QString writeSample(const QString& folder, const QString& name) {
    QFile file(folder + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(buildSampleDocument()));
    return file.fileName();
}

// A file dragged from the desktop and let go over the window.
void dropFile(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A drop is only delivered after an accepted enter, as in a real drag, so the enter is checked
    // first.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

QStringList bannerTexts(const AppHarness& harness) {
    QStringList texts;
    for (MessageBanner* banner : harness.window.findChildren<MessageBanner*>())
        if (banner->isVisibleTo(&harness.window)) texts << banner->message();
    return texts;
}

class UnsavedWorkWalkTest : public testing::Test {
public:
    void SetUp() override {
        // Skips the whole test when PDFium is missing, before the walk is built.
        SKIP_WITHOUT_PDFIUM();
        walk = std::make_unique<ItemsWalk>();
        // Every test starts with the sample open and no edits.
        ASSERT_TRUE(walk->openSample());
    }

    EditingSession& session() const { return walk->session(); }
    QAbstractButton* button(const char* name) const {
        return walk->harness.find<QAbstractButton>(QString::fromLatin1(name));
    }

    std::unique_ptr<ItemsWalk> walk;
};

// Each step that closes the document, as a user takes it, and how to tell it went through.
struct ClosingStep {
    const char* name;
    std::function<void(UnsavedWorkWalkTest&, const QString& other)> take;
    std::function<bool(const EditingSession&, const QWidget& window)> wentThrough;
};

// Opening another file counts only once loading has ended and the file name has switched.
bool otherOpened(const EditingSession& session, const QWidget&) {
    return !session.busy() && session.fileName() == QStringLiteral("other.pdf");
}

const ClosingStep kClosingSteps[] = {
    {"Sample",
     [](UnsavedWorkWalkTest& t, const QString&) { QTest::mouseClick(t.button("Sample"), Qt::LeftButton); },
     [](const EditingSession& session, const QWidget&) {
         // Sample reopens the sample, so the step went through once the added item is gone.
         return !session.busy() && session.items().empty();
     }},
    {"Start over",
     [](UnsavedWorkWalkTest& t, const QString&) {
         QTest::mouseClick(t.button("Start over"), Qt::LeftButton);
     },
     [](const EditingSession& session, const QWidget&) { return !session.document(); }},
    {"Open another PDF",
     [](UnsavedWorkWalkTest& t, const QString& other) {
         // The harness's file dialog answers with the path of other.pdf.
         t.walk->harness.dialogs.openAnswer = other;
         QTest::mouseClick(t.button("Open another PDF"), Qt::LeftButton);
     },
     otherOpened},
    {"a dropped file",
     [](UnsavedWorkWalkTest& t, const QString& other) {
         // dropped.pdf sits beside other.pdf in the harness folder; both are written at the start
         // of the test.
         dropFile(t.walk->harness.app->frame(),
                  QFileInfo(other).dir().filePath(QStringLiteral("dropped.pdf")));
     },
     [](const EditingSession& session, const QWidget&) {
         return !session.busy() && session.fileName() == QStringLiteral("dropped.pdf");
     }},
    {"closing the window", [](UnsavedWorkWalkTest& t, const QString&) { t.walk->harness.window.close(); },
     [](const EditingSession&, const QWidget& window) { return !window.isVisible(); }},
};

TEST_F(UnsavedWorkWalkTest, EveryStepThatClosesTheDocumentAsksAndCancelKeepsTheWork) {
    const QString other = writeSample(walk->harness.folder.path(), QStringLiteral("other.pdf"));
    writeSample(walk->harness.folder.path(), QStringLiteral("dropped.pdf"));
    for (const ClosingStep& step : kClosingSteps) {
        SCOPED_TRACE(step.name);
        // Start over leaves no document, so the next pass reopens the sample first.
        if (!session().document()) {
            ASSERT_TRUE(walk->openSample());
        }
        // One added item makes the work unsaved, so every step has to ask.
        ASSERT_TRUE(session().addItem(ItemKind::check, 100, 100));
        const auto document = session().document();
        {
            // This ModalAnswer lives only in this block, so it answers only the cancel prompt. The
            // wait needs the prompt seen once and no modal left open.
            ModalAnswer cancel(press("cancelButton"));
            step.take(*this, other);
            ASSERT_TRUE(waitUntil([&] { return cancel.seen() == 1 && !QApplication::activeModalWidget(); }));
        }
        QCoreApplication::processEvents();
        // The same document, its one item and the visible window together show that cancel closed
        // nothing.
        EXPECT_EQ(session().document(), document);
        EXPECT_EQ(session().items().size(), 1u);
        EXPECT_TRUE(walk->harness.window.isVisible());

        // Discard lets the same step go through, and wentThrough tells how its result looks.
        ModalAnswer discard(press("discardButton"));
        step.take(*this, other);
        ASSERT_TRUE(waitUntil([&] { return step.wentThrough(session(), walk->harness.window); }));
        EXPECT_EQ(discard.seen(), 1);
        // Shows the window again after the closing-the-window step, so the next pass starts with a
        // visible window.
        walk->harness.window.show();
    }
}

TEST_F(UnsavedWorkWalkTest, ACancelledSaveLeavesNoBannerAndSaveInThePromptWritesFirst) {
    // An empty handler still counts modals. With no edits, Start over must open none.
    ModalAnswer none([](QWidget*) {});
    QTest::mouseClick(button("Start over"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !session().document(); }));
    EXPECT_EQ(none.seen(), 0) << "nothing to lose, nothing asked";
    ASSERT_TRUE(walk->openSample());

    ASSERT_TRUE(session().addItem(ItemKind::check, 100, 100));
    auto& dialogs = walk->harness.dialogs;
    // With no save answer set, the save dialog comes back without a path. Nothing is written, no
    // banner appears and the changes stay unsaved.
    QTest::mouseClick(button("Save signed PDF"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogs.saveDialogs == 1 && !session().busy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(bannerTexts(walk->harness), QStringList()) << "nothing was saved";
    EXPECT_TRUE(session().hasUnsavedChanges());

    const QString target = walk->harness.folder.filePath(QStringLiteral("signed.pdf"));
    // Now Start over asks. Pressing Save opens a second save dialog, writes the copy to target and
    // only then closes the document.
    dialogs.saveAnswer = target;
    ModalAnswer save(press("saveButton"));
    QTest::mouseClick(button("Start over"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !session().document(); }));
    EXPECT_EQ(dialogs.saveDialogs, 2);
    EXPECT_TRUE(testing_support::passesQpdfCheck(target.toStdString()));
}

TEST_F(UnsavedWorkWalkTest, UndoAndRedoKeysWorkWhereverTheFocusIs) {
    walk->harness.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&walk->harness.window));
    // field is a copy taken before the answer, so its value is the original one the first undo
    // must restore.
    const FormField field = session().fillableFields().front();
    ASSERT_TRUE(session().addItem(ItemKind::check, 100, 100));
    session().setAnswer(field, "Grace");
    const std::string before = field.value;

    // Focus on a button of the side panel, then on the app bar: never on the page.
    for (const char* focused : {"Open another PDF", "Sample"}) {
        SCOPED_TRACE(focused);
        QWidget* focus = button(focused);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(session().currentValue(field), before);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(session().items().empty());
        // Ctrl+Shift+Z and Ctrl+Y both redo: the first brings back the item, the second the
        // answer, leaving nothing to redo.
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(session().items().size(), 1u);
        QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(session().currentValue(field), "Grace");
        EXPECT_FALSE(session().canRedo());
    }
}

TEST_F(UnsavedWorkWalkTest, AWrongPasswordKeepsTheDialogOpenWithTheSentenceAndTheTextSelected) {
    const QString folder = walk->harness.folder.path();
    const QString plain = writeSample(folder, QStringLiteral("plain.pdf"));
    const QString locked = folder + QStringLiteral("/locked.pdf");
    // qpdf writes an encrypted copy of the plain sample, whose user password is the one typed
    // second in the dialog below.
    const auto made = testing_support::runCommand("qpdf --encrypt secret owner 256 -- '" +
                                                  plain.toStdString() + "' '" + locked.toStdString() + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    walk->harness.dialogs.openAnswer = locked;

    // The dialog runs its own event loop: the whole exchange happens inside it.
    bool problemShown = false;
    // Runs inside the dialog's event loop. It types a wrong password, waits for the problem label,
    // checks the dialog stayed open with no banner, then types the right one.
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<TextEntryDialog*>(modal);
        ASSERT_TRUE(dialog);
        auto* entry = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"));
        auto* problem = dialog->findChild<QLabel*>(QStringLiteral("entryProblem"));
        QTest::keyClicks(entry, QStringLiteral("wrong"));
        QTest::keyClick(entry, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return problem->isVisible(); }));
        problemShown = true;
        EXPECT_EQ(problem->text(), QStringLiteral("This PDF could not be opened with that password."));
        EXPECT_TRUE(dialog->isVisible());
        // The wrong text stays selected, so the next typing replaces it instead of appending to
        // it.
        EXPECT_EQ(entry->selectedText(), QStringLiteral("wrong")) << "typing replaces it";
        EXPECT_EQ(bannerTexts(walk->harness), QStringList());
        QTest::keyClicks(entry, QStringLiteral("secret"));
        QTest::keyClick(entry, Qt::Key_Return);
    });
    QTest::mouseClick(button("Open another PDF"), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return session().fileName() == QStringLiteral("locked.pdf") && !session().busy(); }));
    EXPECT_TRUE(problemShown);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // After the right password, no modal remains and no password request is pending.
    EXPECT_FALSE(session().pendingPassword());
}

}  // namespace
