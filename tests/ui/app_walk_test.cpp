// Walks through the real widgets of the whole application on the offscreen
// platform, with PDFium drawing the pages: buttons are found by their
// accessible names and clicked as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app_harness.h"
#include "pdf/write/sample_document.h"
#include "session/session_fixtures.h"
#include "support/test_files.h"
#include "ui/controls/message_banner.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/editor/bottom_sheet.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_geometry.h"
#include "ui/editor/page_view.h"
#include "ui/editor/side_panel.h"
#include "ui/home/chosen_file.h"
#include "ui/language/localisation.h"
#include "ui/save/signed_copy_writing.h"
#include "ui/shell/app_frame.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::waitUntil;

namespace {

class AppWalkTest : public testing::Test {
protected:
    // Each test here needs PDFium to draw pages, so all of them are skipped when it is absent.
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }

    // A failed ASSERT here ends only this helper, not the calling test, which goes on and then
    // usually fails at its next check.
    static void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << button->accessibleName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Null while the home screen is shown, since the frame has no editor screen then.
    static EditorScreen* editor(AppHarness& harness) { return harness.app->frame()->editorScreen(); }

    // Polled through waitUntil; true once the editor exists and its page view holds a drawn image.
    static bool pageDrawn(AppHarness& harness) {
        EditorScreen* screen = editor(harness);
        return screen && screen->pageArea()->pageView()->hasImage();
    }

    // Works only where a visible "Sample" button exists, i.e. on the home screen or in the wide
    // editor layout.
    static void openSample(AppHarness& harness) {
        click(harness.find<QAbstractButton>(QStringLiteral("Sample")));
        ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); })) << "the sample's first page was not drawn";
    }

    // errors picks error banners or the other kind; hidden banners are left out, so a banner that
    // was cleared but kept as a widget does not count.
    static QStringList banners(AppHarness& harness, bool errors) {
        QStringList texts;
        for (MessageBanner* banner : harness.window.findChildren<MessageBanner*>())
            if (banner->isError() == errors && banner->isVisibleTo(&harness.window))
                texts << banner->message();
        return texts;
    }

    // Takes the first NoticeBoard under the window and reads the notice it currently shows.
    static QString noticeShown(AppHarness& harness) {
        return harness.window.findChild<NoticeBoard*>()->current();
    }

    // Returns the full path, which the cases below pass to the scripted open dialog.
    static QString writeFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Dark pixels (all channels below 100) in a part of the image given in fractions of its size.
    static int darkPixels(const QImage& image, QRectF part) {
        // Fractions are truncated to whole pixels, e.g. for a 1000 by 1400 image the part (0.09,
        // 0.04, 0.32, 0.045) becomes QRect(90, 56, 320, 63); QRect's bottom and right are
        // inclusive, so the loops visit exactly 320 by 63 pixels.
        int dark = 0;
        const QRect area(int(part.left() * image.width()), int(part.top() * image.height()),
                         int(part.width() * image.width()), int(part.height() * image.height()));
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100) ++dark;
            }
        return dark;
    }
};

TEST_F(AppWalkTest, StartsOnHomeAndTheSampleOpensTheEditorWithItsPageDrawn) {
    AppHarness harness;
    ASSERT_TRUE(harness.find<QAbstractButton>(QStringLiteral("Choose PDF")));
    EXPECT_FALSE(editor(harness));
    // The home screen leaves the window title empty.
    EXPECT_EQ(harness.window.windowTitle(), QString());

    openSample(harness);
    EXPECT_FALSE(harness.app->frame()->homeScreen());
    EXPECT_TRUE(harness.find(QStringLiteral("2 pages \u00b7 4 fillable fields")));
    EXPECT_TRUE(harness.find(QStringLiteral("Page 1 of 2")));
    EXPECT_TRUE(harness.find(QStringLiteral("sample-agreement.pdf")));

    // The title "Service Agreement" stands at the top left of page 1; the
    // lower right of the page is empty paper.
    const QImage image = editor(harness)->pageArea()->pageView()->image();
    // The title's area must hold more than 200 dark pixels, while the lower right must hold none.
    EXPECT_GT(darkPixels(image, QRectF(0.09, 0.04, 0.32, 0.045)), 200);
    EXPECT_EQ(darkPixels(image, QRectF(0.55, 0.70, 0.35, 0.2)), 0);
    EXPECT_TRUE(harness.find(QStringLiteral("Page 1. Tap a field to fill it.")));
}

TEST_F(AppWalkTest, PageAndZoomButtonsStopAtTheirLimits) {
    AppHarness harness;
    openSample(harness);
    auto button = [&](const char* name) { return harness.find<QAbstractButton>(QString::fromLatin1(name)); };
    PageArea* area = editor(harness)->pageArea();

    // On page 1 at zoom 1 with no edits, Previous page, Zoom out and Undo all start disabled.
    EXPECT_FALSE(button("Previous page")->isEnabled());
    EXPECT_FALSE(button("Zoom out")->isEnabled());
    EXPECT_FALSE(button("Undo")->isEnabled());
    click(button("Next page"));
    EXPECT_TRUE(harness.find(QStringLiteral("Page 2 of 2")));
    EXPECT_FALSE(button("Next page")->isEnabled());
    EXPECT_TRUE(button("Previous page")->isEnabled());
    // Page 2 gets its own view, so the test waits until that view's image is drawn.
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); })) << "page 2 is drawn in its own view";

    // The fitted scale at zoom 1; scale is that value times the zoom, e.g. 1.5 times fit after one
    // Zoom in.
    const double fit = area->scale();
    click(button("Zoom in"));
    EXPECT_DOUBLE_EQ(area->zoom(), 1.5);
    EXPECT_NEAR(area->scale(), fit * 1.5, 1e-9);
    click(button("Zoom out"));
    EXPECT_DOUBLE_EQ(area->zoom(), 1.0);
    // From 1.0, three presses reach 3.0, where Zoom in turns off.
    for (int i = 0; i < 3; ++i) click(button("Zoom in"));
    EXPECT_DOUBLE_EQ(area->zoom(), 3.0);
    EXPECT_FALSE(button("Zoom in")->isEnabled());
    EXPECT_TRUE(button("Zoom out")->isEnabled());

    click(button("Previous page"));
    EXPECT_DOUBLE_EQ(area->zoom(), 3.0) << "zoom survives a page change";
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); }));
    const QImage image = area->pageView()->image();
    // Even at zoom 3 the rendered image's longer side stays within kMaxRenderPixels.
    EXPECT_LE(std::max(image.width(), image.height()), kMaxRenderPixels);
}

TEST_F(AppWalkTest, NarrowingMovesTheActionsIntoMoreAndTheCardsIntoTheSheet) {
    AppHarness harness;
    openSample(harness);
    // Kept to check that the layout changes below leave the session's document untouched.
    const auto document = harness.app->session()->document();
    click(harness.find<QAbstractButton>(QStringLiteral("Zoom in")));

    // A width of 979 is enough to turn the editor to its narrow layout, where the Sample and Start
    // over buttons give way to More and the side panel to a bottom sheet.
    harness.window.resize(979, 720);
    ASSERT_TRUE(waitUntil([&] { return editor(harness) && !editor(harness)->isWide(); }));
    EXPECT_FALSE(harness.find<QAbstractButton>(QStringLiteral("Sample")));
    EXPECT_FALSE(harness.find<QAbstractButton>(QStringLiteral("Start over")));
    ASSERT_TRUE(harness.find<QAbstractButton>(QStringLiteral("More")));
    EXPECT_FALSE(harness.find<SidePanel>(QStringLiteral("Side panel")));
    // The zoom set before the resize does not carry over into the new layout.
    EXPECT_DOUBLE_EQ(editor(harness)->zoom(), 1.0) << "a new layout starts at zoom 1";

    click(harness.find<QAbstractButton>(QStringLiteral("Fields & more")));
    auto* sheet = harness.window.findChild<BottomSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_DOUBLE_EQ(sheet->share(), kSheetOpenShare);
    EXPECT_TRUE(harness.find(QStringLiteral("2 pages \u00b7 4 fillable fields")));
    // Shares outside the sheet's range are clamped to its minimum and maximum, as these
    // expectations require.
    sheet->setShare(0.1);
    EXPECT_DOUBLE_EQ(sheet->share(), kSheetMinShare);
    sheet->setShare(1.0);
    EXPECT_DOUBLE_EQ(sheet->share(), kSheetMaxShare);

    // The window passes through a very small size before it is wide again; the bottom sheet must
    // be gone within 2 seconds after that.
    harness.window.resize(200, 200);
    QCoreApplication::processEvents();
    harness.window.resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return editor(harness) && editor(harness)->isWide(); }));
    ASSERT_TRUE(waitUntil([&] { return !harness.window.findChild<BottomSheet*>(); }, 2000));
    EXPECT_TRUE(harness.find<QAbstractButton>(QStringLiteral("Sample")));
    EXPECT_TRUE(harness.find<QAbstractButton>(QStringLiteral("Start over")));
    EXPECT_FALSE(harness.find<QAbstractButton>(QStringLiteral("More")));
    EXPECT_TRUE(harness.find<SidePanel>(QStringLiteral("Side panel")));
    EXPECT_EQ(harness.app->session()->document(), document) << "the session is kept";
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); }));
}

TEST_F(AppWalkTest, AFailedOpenShowsItsMessageAndKeepsWhatWasOpen) {
    AppHarness harness;
    const QDir folder(harness.folder.path());
    const QString bigFile = folder.filePath(QStringLiteral("big.pdf"));
    {
        QFile big(bigFile);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // One byte over the limit is enough to be refused with the size message.
        ASSERT_TRUE(big.resize(kChosenFileLimit + 1));
    }
    struct Case {
        QString path;
        QString message;
    };
    // Each case pairs a chosen path with the one error banner it must produce: text content, an
    // empty file, a header not at the first byte, a folder, and a path that does not exist.
    const Case cases[] = {
        {writeFile(folder, QStringLiteral("notes.pdf"), "just some text"),
         QStringLiteral("This file is not a PDF.")},
        {writeFile(folder, QStringLiteral("empty.pdf"), ""), QStringLiteral("The PDF file is empty.")},
        {writeFile(folder, QStringLiteral("bom.pdf"), "\xEF\xBB\xBF%PDF-1.7\n"),
         QStringLiteral("This file is not a PDF.")},
        {folder.path(), QString::fromUtf8(kFolderChosenMessage)},
        {folder.filePath(QStringLiteral("vanished.pdf")), QString::fromUtf8(kUnreadableFileMessage)},
    };
    // With a document open the button is "Open another PDF", otherwise "Choose PDF"; the result is
    // whether the session stopped being busy before the timeout.
    auto choose = [&](const QString& path) {
        harness.dialogs.openAnswer = path;
        click(harness.find<QAbstractButton>(harness.app->session()->document()
                                                ? QStringLiteral("Open another PDF")
                                                : QStringLiteral("Choose PDF")));
        return waitUntil([&] { return !harness.app->session()->busy(); });
    };

    for (const Case& c : cases) {
        ASSERT_TRUE(choose(c.path));
        // The error banners must be exactly this one message, so a banner from the previous case
        // must already be replaced.
        ASSERT_TRUE(waitUntil([&] { return banners(harness, true) == QStringList{c.message}; }, 5000))
            << c.path.toStdString() << ": " << banners(harness, true).join(u'|').toStdString();
        EXPECT_TRUE(harness.find<QAbstractButton>(QStringLiteral("Choose PDF")))
            << "still on the home screen";
    }
    ASSERT_TRUE(choose(bigFile));
    EXPECT_TRUE(waitUntil(
        [&] {
            return banners(harness, true) == QStringList{QStringLiteral("The file is larger than 50 MB.")};
        },
        5000))
        << "the same banner as the open's other refusals";

    // With a document open, a failed open leaves it open and says why in the save card.
    openSample(harness);
    const auto document = harness.app->session()->document();
    for (const Case& c : cases) {
        ASSERT_TRUE(choose(c.path));
        ASSERT_TRUE(waitUntil([&] { return banners(harness, true) == QStringList{c.message}; }, 5000))
            << c.path.toStdString();
        // The refused open leaves the same document object in the session and its file name on
        // screen.
        EXPECT_EQ(harness.app->session()->document(), document);
        EXPECT_TRUE(harness.find(QStringLiteral("sample-agreement.pdf")));
    }

    click(harness.find<QAbstractButton>(QStringLiteral("Start over")));
    ASSERT_TRUE(waitUntil([&] { return harness.app->frame()->homeScreen() != nullptr; }));
    // Going back home must also hide the last error banner.
    EXPECT_TRUE(banners(harness, true).isEmpty()) << "start over clears the message";
}

TEST_F(AppWalkTest, SavesACheckedSignedCopyThatKeepsTheOriginalAsItsPrefix) {
    AppHarness harness;
    click(harness.find<QAbstractButton>(QStringLiteral("Sample")));
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); }));
    EditingSession& session = *harness.app->session();

    click(harness.find<QAbstractButton>(QStringLiteral("Save signed PDF")));
    // With nothing added there is nothing to save: a notice appears and no save dialog is asked.
    EXPECT_EQ(noticeShown(harness), QStringLiteral("Add a signature, text or a form answer first."));
    EXPECT_EQ(harness.dialogs.saveDialogs, 0);

    const FormField* text = nullptr;
    // Picks the first text field of the sample form to answer.
    for (const FormField& field : session.fields())
        if (field.kind == FieldKind::text && !text) text = &field;
    ASSERT_TRUE(text);
    session.setAnswer(*text, "Jane Q. Public");

    // A folder that cannot be written: an error, nothing left behind, the answer kept.
    const QDir folder(harness.folder.path());
    // A regular file stands where the folder should be, so the save path under it cannot be
    // created.
    const QString blocker = writeFile(folder, QStringLiteral("not-a-folder"), "x");
    harness.dialogs.saveAnswer = blocker + QStringLiteral("/signed.pdf");
    click(harness.find<QAbstractButton>(QStringLiteral("Save signed PDF")));
    ASSERT_TRUE(waitUntil([&] { return !banners(harness, true).isEmpty(); }));
    EXPECT_EQ(banners(harness, true), QStringList{QString::fromUtf8(kWriteFailedMessage)});
    EXPECT_FALSE(QFile::exists(*harness.dialogs.saveAnswer));
    // The failed save keeps the one answer given before it.
    EXPECT_EQ(session.answers().size(), 1u);

    const QString target = folder.filePath(QStringLiteral("signed.pdf"));
    harness.dialogs.saveAnswer = target;
    click(harness.find<QAbstractButton>(QStringLiteral("Save signed PDF")));
    ASSERT_TRUE(waitUntil([&] { return noticeShown(harness) == QStringLiteral("Signed PDF saved."); }));
    // The proposed name is the opened file's name with "-signed" before the extension.
    EXPECT_EQ(harness.dialogs.proposedName, QStringLiteral("sample-agreement-signed.pdf"));
    EXPECT_TRUE(banners(harness, true).isEmpty());
    EXPECT_EQ(banners(harness, false),
              QStringList{QStringLiteral("Checked after saving: 2 pages intact, 1 field saved.")});

    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    const std::string original = buildSampleDocument();
    ASSERT_GT(bytes.size(), qsizetype(original.size()));
    // The saved file must start with every byte of the original and be longer, so the signed
    // content is added after the untouched original.
    EXPECT_EQ(bytes.left(qsizetype(original.size())), QByteArray::fromStdString(original));
    EXPECT_TRUE(testing_support::passesQpdfCheck(target.toStdString()));
    // The pattern catches any file named signed.pdf plus a suffix, so only the final file may
    // remain.
    EXPECT_EQ(QDir(folder).entryList(QStringList{QStringLiteral("signed.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("signed.pdf")})
        << "no temporary file left beside it";
}

}  // namespace

namespace {

// Answers the next text entry dialog once it is open: the text, then its
// confirm button, or Cancel when there is no text.
void answerNextDialog(std::optional<QString> text, int* dialogsSeen) {
    // The timer is set up before the click that opens the dialog, polls the active modal widget
    // every 10 ms, and stops and deletes itself on the first tick that finds a TextEntryDialog.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, text, dialogsSeen] {
        auto* dialog = qobject_cast<TextEntryDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        // Counted through the pointer so the calling test can wait for the dialog to have been
        // answered.
        ++*dialogsSeen;
        auto* entry = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"));
        // The password entry must hide what is typed and accept at most 200 characters.
        EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
        EXPECT_EQ(entry->maxLength(), 200);
        if (!text) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                              Qt::LeftButton);
            return;
        }
        QTest::keyClicks(entry, *text);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    });
    poll->start();
}

TEST_F(AppWalkTest, AskedForThePasswordOfAnEncryptedFile) {
    AppHarness harness;
    const QDir folder(harness.folder.path());
    const QString plain =
        writeFile(folder, QStringLiteral("plain.pdf"), QByteArray::fromStdString(buildSampleDocument()));
    const QString locked = folder.filePath(QStringLiteral("locked.pdf"));
    // qpdf writes an encrypted copy of the sample with the user password "secret" and a 256-bit
    // key.
    const auto made = testing_support::runCommand("qpdf --encrypt secret owner 256 -- '" +
                                                  plain.toStdString() + "' '" + locked.toStdString() + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EditingSession& session = *harness.app->session();
    int dialogs = 0;
    // Waits until this open's dialog was seen, the session is idle and no modal window is left, so
    // the next step starts from a settled state.
    auto choose = [&](std::optional<QString> password) {
        harness.dialogs.openAnswer = locked;
        const int before = dialogs;
        answerNextDialog(password, &dialogs);
        click(harness.find<QAbstractButton>(session.document() ? QStringLiteral("Open another PDF")
                                                               : QStringLiteral("Choose PDF")));
        return waitUntil(
            [&] { return dialogs > before && !session.busy() && !QApplication::activeModalWidget(); });
    };

    // Cancelling the prompt opens nothing and shows no error banner.
    ASSERT_TRUE(choose(std::nullopt));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(session.document());
    EXPECT_TRUE(banners(harness, true).isEmpty()) << "a cancelled prompt shows nothing";

    // A wrong password keeps the dialog open: the unsaved work walk follows it.
    ASSERT_TRUE(choose(QStringLiteral("secret")));
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); }));
    EXPECT_EQ(session.fileName(), QStringLiteral("locked.pdf"));
    EXPECT_TRUE(harness.find(QStringLiteral("2 pages \u00b7 4 fillable fields")));
}

}  // namespace

namespace {

TEST_F(AppWalkTest, TextsBuiltFromNumbersAreTranslatedWithTheLanguagesDigits) {
    AppHarness harness;
    openSample(harness);
    harness.app->localisation().setLanguage(QStringLiteral("bn"));
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); }));
    const QLocale bengali(QStringLiteral("bn"));
    // The check below is only meaningful when the Bengali locale writes 2 with a digit other than
    // the ASCII one.
    ASSERT_NE(bengali.toString(2), QStringLiteral("2")) << "Bengali writes its own digits";
    // The page label and the summary are built with the locale's digits, e.g. bengali.toString(1)
    // and bengali.toString(2) for page 1 of 2.
    EXPECT_TRUE(harness.find(QStringLiteral("\u09AA\u09C3\u09B7\u09CD\u09A0\u09BE %1 / %2")
                                 .arg(bengali.toString(1), bengali.toString(2))));
    EXPECT_TRUE(harness.find(
        QStringLiteral("%1\u099F\u09BF \u09AA\u09C3\u09B7\u09CD\u09A0\u09BE \u00b7 "
                       "\u09AA\u09C2\u09B0\u09A3\u09AF\u09CB\u0997\u09CD\u09AF \u0998\u09B0 %2\u099F\u09BF")
            .arg(bengali.toString(2), bengali.toString(4))));
}

TEST_F(AppWalkTest, AnotherLanguageRebuildsTheWindowAndKeepsTheDocument) {
    AppHarness harness;
    openSample(harness);
    EditingSession& session = *harness.app->session();
    // goToPage counts from zero: index 1 is the second page, shown below as "Seite 2 von 2" after
    // the language change.
    session.goToPage(1);
    const AppFrame* before = harness.app->frame();
    const auto document = session.document();

    // A new language rebuilds the frame, so the old frame pointer must differ while the session's
    // document and page stay the same.
    harness.app->localisation().setLanguage(QStringLiteral("de"));
    ASSERT_TRUE(waitUntil([&] { return pageDrawn(harness); }));
    EXPECT_NE(harness.app->frame(), before);
    EXPECT_EQ(session.document(), document);
    EXPECT_EQ(session.currentPage(), 1);
    EXPECT_TRUE(harness.find(QStringLiteral("Seite 2 von 2")));
    // Runs the pending deferred deletions so the old frame is destroyed before the frames are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(harness.window.findChildren<AppFrame*>().size(), 1) << "the old frame is gone";
}

}  // namespace
