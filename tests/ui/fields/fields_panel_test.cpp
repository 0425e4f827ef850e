// Walks through the fields card and the field editor with the real widgets
// of the whole application, offscreen, PDFium drawing the pages: rows are
// clicked or reached with the keyboard, dialogs answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app_harness.h"
#include "fields_panel_screenshot.h"
#include "session/session_fixtures.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/fields/field_choice_dialog.h"
#include "ui/fields/field_editor.h"
#include "ui/fields/field_row.h"
#include "ui/fields/fields_card.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::waitUntil;

namespace {

// A two-page form with a field of every kind one can fill, a read-only one,
// and on page 2 the widget of the list box. Pages are objects 4 to 7; the
// fields start at 8.
std::string formOfEveryKind() {
    const std::string state = "8 0 R";  // any stream serves as an appearance state
    const std::string widget = "/Type /Annot /Subtype /Widget ";
    // These references assume objects[i] becomes object 8 + i. So the stream is 8 and the radio
    // parent shirt_size is 9, with buttons 10 to 12 of which 11 is on as M. Then come colour 13,
    // fruit 14, zip_code 15, notes 16, reference 17, comment 18, agree 19 and consent 20.
    const std::vector<std::string> objects = {
        testing_support::streamBody("/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 0 0 14 14 re f"),
        "<< /FT /Btn /Ff 49152 /T (shirt_size) /V /M /Kids [10 0 R 11 0 R 12 0 R] >>",
        "<< " + widget +
            "/Parent 9 0 R /Rect [50 700 64 714] /AS /Off /AP << /N << /S 8 0 R /Off 8 0 R >> >> >>",
        "<< " + widget +
            "/Parent 9 0 R /Rect [70 700 84 714] /AS /M /AP << /N << /M 8 0 R /Off 8 0 R >> >> >>",
        "<< " + widget +
            "/Parent 9 0 R /Rect [90 700 104 714] /AS /Off /AP << /N << /L 8 0 R /Off 8 0 R >> >> >>",
        "<< " + widget +
            "/FT /Ch /Ff 131072 /T (colour) /Opt [(Red) (Green) (Blue)] /V (Red) /Rect [50 650 200 670] >>",
        "<< " + widget + "/FT /Ch /T (fruit) /Opt [[(a) (Apple)] (Pear)] /Rect [50 600 200 640] >>",
        "<< " + widget + "/FT /Tx /T (zip_code) /MaxLen 5 /Rect [50 550 200 570] >>",
        "<< " + widget + "/FT /Tx /Ff 4096 /T (notes) /V (one) /Rect [50 450 300 540] >>",
        "<< " + widget + "/FT /Tx /Ff 1 /T (reference) /V (R-1) /Rect [50 420 200 440] >>",
        "<< " + widget + "/FT /Tx /T (comment) /MaxLen 0 /Rect [50 390 200 410] >>",
        "<< " + widget +
            "/FT /Btn /T (agree) /V /Yes /AS /Yes /Rect [50 360 64 374] "
            "/AP << /N << /Yes " +
            state + " /Off " + state + " >> >> >>",
        "<< " + widget +
            "/FT /Btn /T (consent) /V /Off /AS /Off /Rect [50 330 64 344] "
            "/AP << /N << /Yes " +
            state + " /Off " + state + " >> >> >>",
    };
    // Page 1 holds every widget but fruit's, which page 2 holds alone. /Fields names the radio
    // parent 9 and not its kids, so the group is a single field.
    return testing_support::documentWithPages(
        {{"/MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R 15 0 R 16 0 R 17 0 R 18 0 R 19 0 R "
          "20 0 R]",
          ""},
         {"/MediaBox [0 0 612 792] /Annots [14 0 R]", ""}},
        "/AcroForm << /Fields [9 0 R 13 0 R 14 0 R 15 0 R 16 0 R 17 0 R 18 0 R 19 0 R 20 0 R] >>", objects);
}

// A one-page form whose two radio buttons are both labelled "Type" and
// whose check box has three widgets with empty labels. The appearance is
// object 6, the fields start at 7.
std::string formOfRepeatedLabels() {
    // Every widget starts with /AS /Off, so no button shows as on.
    const std::string widget = "/Type /Annot /Subtype /Widget /AS /Off ";
    // button(parent, state, left) gives a 14-point square widget under parent at x = left. Its on
    // state is named state, and it shares appearance object 6 with its off look.
    auto button = [&](int parent, const std::string& state, int left) {
        return "<< " + widget + "/Parent " + std::to_string(parent) + " 0 R /Rect [" + std::to_string(left) +
               " 700 " + std::to_string(left + 14) + " 714] /AP << /N << /" + state +
               " 6 0 R /Off 6 0 R >> >> >>";
    };
    // objects[i] is taken as object 6 + i: the stream is 6, and kind is 7, with buttons 8 and 9 in
    // states 0 and 1. side is 10, with boxes 11 to 13 in states Left, Middle and Right. kind's
    // /Opt labels both buttons Type, and side's /Opt gives all three empty labels.
    const std::vector<std::string> objects = {
        testing_support::streamBody("/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 0 0 14 14 re f"),
        "<< /FT /Btn /Ff 49152 /T (kind) /Opt [(Type) (Type)] /Kids [8 0 R 9 0 R] >>",
        button(7, "0", 50),
        button(7, "1", 70),
        "<< /FT /Btn /T (side) /Opt [() () ()] /Kids [11 0 R 12 0 R 13 0 R] >>",
        button(10, "Left", 150),
        button(10, "Middle", 170),
        button(10, "Right", 190),
    };
    return testing_support::documentWithPages(
        {{"/MediaBox [0 0 612 792] /Annots [8 0 R 9 0 R 11 0 R 12 0 R 13 0 R]", ""}},
        "/AcroForm << /Fields [7 0 R 10 0 R] >>", objects);
}

// A one-page form of `count` text fields named f1, f2, ...
std::string formOfManyFields(int count) {
    std::vector<std::string> objects;
    std::string refs;
    for (int i = 0; i < count; ++i) {
        // Fields are stacked 11 points apart from y 780 and wrap every 70, so f1, f71, f141 and so
        // on share a line at the same x. Objects start at 6, so field i + 1 is object 6 + i.
        const int top = 780 - (i % 70) * 11;
        objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (f" + std::to_string(i + 1) +
                          ") /Rect [20 " + std::to_string(top - 10) + " 120 " + std::to_string(top) + "] >>");
        refs += std::to_string(6 + i) + " 0 R ";
    }
    return testing_support::documentWithPages({{"/MediaBox [0 0 612 792] /Annots [" + refs + "]", ""}},
                                              "/AcroForm << /Fields [" + refs + "] >>", objects);
}

// Acts on the next modal dialog of the type once it is on screen; the
// action runs inside the dialog's own event loop.
template <typename Dialog>
void onNextDialog(std::function<void(Dialog*)> act, bool* seen) {
    *seen = false;
    // A polling timer is used because the dialog's exec does not return until the dialog closes,
    // and timers still fire inside that nested event loop.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act, seen] {
        // A modal dialog of another type, or none, leaves the timer polling.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // The timer is stopped before act runs, so a later timeout cannot act again on this dialog
        // or on the next one of the type.
        poll->stop();
        poll->deleteLater();
        *seen = true;
        act(dialog);
    });
    poll->start();
}

// What a choice dialog showed: each entry's text in order, the text of the entry drawn in bold
// (empty if none), and the window title.
struct ChoiceShown {
    QStringList entries;
    QString bold;
    QString title;
};

class FieldsPanelTest : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }

    EditingSession& session() { return *harness.app->session(); }

    // ASSERT inside this void helper only returns from open, so a test that goes on afterwards
    // must not rely on the document being there.
    void open(const std::string& bytes) {
        session().openDocument(FileBytes(bytes), QStringLiteral("form.pdf"), std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return !session().busy(); }));
        ASSERT_TRUE(session().document()) << session().errorMessage().value_or(QString()).toStdString();
    }

    // findChildren may return several cards. Only one visible to the window counts, and none gives
    // nullptr, which the last test uses to see that the card is hidden.
    FieldsCard* card() {
        for (FieldsCard* found : harness.window.findChildren<FieldsCard*>())
            if (found->isVisibleTo(&harness.window)) return found;
        return nullptr;
    }

    // Rows are matched on accessibleName, which is the display name, so lookups use "Shirt size"
    // rather than shirt_size. Returns nullptr when no card shows or no row matches.
    FieldRow* row(const QString& title) {
        FieldsCard* shown = card();
        if (!shown) return nullptr;
        for (FieldRow* candidate : shown->rows())
            if (candidate->accessibleName() == title) return candidate;
        return nullptr;
    }

    // The label's text carries the changed count, as in "Form fields (1 changed)".
    QString title() { return card()->findChild<QLabel*>(QStringLiteral("fieldsCardTitle"))->text(); }

    // Clicks the row and waits until its editor has finished.
    void clickRow(const QString& title, bool* dialogSeen = nullptr) {
        FieldRow* target = row(title);
        ASSERT_TRUE(target) << title.toStdString();
        // changes counts EditingSession::changed signals; the count taken before the click lets
        // the wait tell whether this click caused one.
        const int before = changes;
        QTest::mouseClick(target, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] {
                // The wait ends once no modal is open and one of three holds: the session changed,
                // no dialog was expected, or the expected dialog was seen. A dismissed or
                // cancelled dialog changes nothing, so seen alone has to be enough.
                return !QApplication::activeModalWidget() && (changes > before || !dialogSeen || *dialogSeen);
            },
            5000));
        // One more pass of events lets the row and the title take in the change before the caller
        // checks them.
        QCoreApplication::processEvents();
    }

    // Opens the row's choice dialog, reports what it showed, and clicks the
    // entry (or presses Escape when there is none).
    ChoiceShown choose(const QString& rowTitle, const std::optional<QString>& entry) {
        ChoiceShown shown;
        bool seen = false;
        // The watcher is set up before clickRow, since the dialog may run its own event loop from
        // inside the click.
        onNextDialog<FieldChoiceDialog>(
            [&shown, entry](FieldChoiceDialog* dialog) {
                auto* list = dialog->findChild<QListWidget*>(QStringLiteral("fieldChoices"));
                shown.title = dialog->windowTitle();
                for (int i = 0; i < list->count(); ++i) {
                    shown.entries << list->item(i)->text();
                    // The bold entry marks the current value; if several were bold, the last one
                    // would win.
                    if (list->item(i)->font().bold()) shown.bold = list->item(i)->text();
                }
                // With no entry, or one the list lacks, Escape dismisses the dialog, so passing
                // std::nullopt tests dismissal.
                const auto matches =
                    entry ? list->findItems(*entry, Qt::MatchExactly) : QList<QListWidgetItem*>();
                if (matches.isEmpty()) {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                    return;
                }
                // Clicks the centre of the first exact match inside the list's viewport, as a tap
                // on that entry would.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(matches[0]).center());
            },
            &seen);
        clickRow(rowTitle, &seen);
        EXPECT_TRUE(seen) << "no choice dialog for " << rowTitle.toStdString();
        return shown;
    }

    // Opens the row's text dialog, checks or changes its box, then confirms
    // or cancels.
    void enter(const QString& rowTitle, const std::function<void(TextEntryDialog*)>& edit,
               bool confirm = true) {
        bool seen = false;
        // edit runs first so it can inspect or change the box; then the confirm or cancel button
        // is found by its object name and clicked.
        onNextDialog<TextEntryDialog>(
            [edit, confirm](TextEntryDialog* dialog) {
                edit(dialog);
                QTest::mouseClick(dialog->findChild<QPushButton*>(confirm ? QStringLiteral("confirmButton")
                                                                          : QStringLiteral("cancelButton")),
                                  Qt::LeftButton);
            },
            &seen);
        clickRow(rowTitle, &seen);
        EXPECT_TRUE(seen) << "no text dialog for " << rowTitle.toStdString();
    }

    bool noticeShows(const QString& text) {
        auto* board = harness.window.findChild<NoticeBoard*>();
        // Waits up to ten seconds for the notice board's current notice to equal the text.
        return waitUntil([&] { return board->current() == text; }, 10000);
    }

    AppHarness harness;
    int changes = 0;
    // harness is declared before this member, and members are initialised in declaration order, so
    // the session exists when the connection is made.
    QMetaObject::Connection counting =
        QObject::connect(harness.app->session(), &EditingSession::changed, [this] { ++changes; });

    // The steps of answering every kind of formOfEveryKind() through its row.
    void answerCheckBoxes() {
        // A check box ticked in the document: clearing it is a change, ticking
        // it again gives back the document's value, which is none.
        EXPECT_EQ(row("Agree")->accessibleDescription(), QStringLiteral("Ticked"));
        // changedCount compares with the document's value, not with the number of clicks: after
        // two clicks on Agree it is back to 0.
        clickRow(QStringLiteral("Agree"));
        EXPECT_EQ(row("Agree")->accessibleDescription(), QStringLiteral("Not ticked"));
        EXPECT_EQ(session().changedCount(), 1);
        EXPECT_EQ(title(), QStringLiteral("Form fields (1 changed)"));
        clickRow(QStringLiteral("Agree"));
        EXPECT_EQ(row("Agree")->accessibleDescription(), QStringLiteral("Ticked"));
        EXPECT_EQ(session().changedCount(), 0);

        // A check box the document marks "Off" is not ticked: a tap ticks it.
        EXPECT_EQ(row("Consent")->accessibleDescription(), QStringLiteral("Not ticked"));
        clickRow(QStringLiteral("Consent"));
        EXPECT_EQ(row("Consent")->accessibleDescription(), QStringLiteral("Ticked"));
        // fields().back() is taken to be consent, the last entry of the form's /Fields array.
        EXPECT_EQ(session().currentValue(session().fields().back()), "Yes");
        clickRow(QStringLiteral("Consent"));
        EXPECT_EQ(row("Consent")->accessibleDescription(), QStringLiteral("Not ticked"));
        EXPECT_EQ(session().changedCount(), 0) << "off again is the document's own state";
    }

    void answerRadioButtons() {
        // Radio buttons: the options, then "None"; the current one in bold.
        ChoiceShown shown = choose(QStringLiteral("Shirt size"), QStringLiteral("None"));
        EXPECT_EQ(shown.title, QStringLiteral("Shirt size"));
        EXPECT_EQ(shown.entries, (QStringList{"S", "M", "L", "None"}));
        EXPECT_EQ(shown.bold, QStringLiteral("M"));
        EXPECT_EQ(row("Shirt size")->accessibleDescription(), QStringLiteral("Empty"));
        EXPECT_EQ(session().currentValue(row("Shirt size")->field()), "");
        EXPECT_EQ(session().changedCount(), 1);
        // L after None still counts as one change, since the comparison is with the document's M
        // and not with the previous answer.
        shown = choose(QStringLiteral("Shirt size"), QStringLiteral("L"));
        EXPECT_EQ(shown.bold, QString()) << "nothing is chosen while the answer is none";
        EXPECT_EQ(row("Shirt size")->accessibleDescription(), QStringLiteral("L"));
        EXPECT_EQ(session().changedCount(), 1);
        // Passing std::nullopt makes choose press Escape.
        choose(QStringLiteral("Shirt size"), std::nullopt);
        EXPECT_EQ(row("Shirt size")->accessibleDescription(), QStringLiteral("L"))
            << "dismissing changes nothing";
        choose(QStringLiteral("Shirt size"), QStringLiteral("M"));
        EXPECT_EQ(session().changedCount(), 0) << "the document's own choice is no change";
    }

    void answerComboAndList() {
        // Combo and list boxes: their options only; the list's widget is on page 2.
        ChoiceShown shown = choose(QStringLiteral("Colour"), QStringLiteral("Blue"));
        EXPECT_EQ(shown.entries, (QStringList{"Red", "Green", "Blue"}));
        EXPECT_EQ(shown.bold, QStringLiteral("Red"));
        EXPECT_EQ(row("Colour")->accessibleDescription(), QStringLiteral("Blue"));
        // The Colour widget is on page 1, so the current page stays 0; Fruit's row moves to page
        // 2, its widget's page.
        EXPECT_EQ(session().currentPage(), 0);
        shown = choose(QStringLiteral("Fruit"), QStringLiteral("Pear"));
        EXPECT_EQ(shown.entries, (QStringList{"Apple", "Pear"}));
        EXPECT_EQ(session().currentPage(), 1) << "the row shows its field's page first";
        EXPECT_EQ(row("Fruit")->accessibleDescription(), QStringLiteral("Pear"));
        // Two changes, Colour and Fruit: Shirt size is back to M, and both check boxes are back to
        // their document state.
        EXPECT_EQ(session().changedCount(), 2);
    }

    void answerTexts() {
        // Text: MaxLen 5 stops the sixth character; MaxLen 0 means 2,000.
        enter(QStringLiteral("Zip code"), [](TextEntryDialog* dialog) {
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"));
            EXPECT_EQ(box->maxLength(), 5);
            // QLineEdit drops keys beyond maxLength, so only 12345 arrives.
            QTest::keyClicks(box, QStringLiteral("1234567"));
        });
        EXPECT_EQ(row("Zip code")->accessibleDescription(), QStringLiteral("12345"));
        enter(QStringLiteral("Comment"), [](TextEntryDialog* dialog) {
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"));
            EXPECT_EQ(box->maxLength(), 2000);
            // setText cuts the text to maxLength as well, so 2001 x characters become 2000 in the
            // answer.
            box->setText(QString(2001, QLatin1Char('x')));
        });
        EXPECT_EQ(session().currentValue(row("Comment")->field()), std::string(2000, 'x'));

        // A multiline field starts with its value and keeps the line breaks;
        // its row shows them as spaces.
        enter(QStringLiteral("Notes"), [](TextEntryDialog* dialog) {
            // The multiline field uses a QPlainTextEdit under the same object name; the ASSERT
            // ends the lambda if a line box came instead.
            auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("textEntry"));
            ASSERT_TRUE(box);
            EXPECT_EQ(box->toPlainText(), QStringLiteral("one"));
            // Moving to the end first keeps "one" in front, so the value becomes "one", a newline,
            // then "two ".
            box->moveCursor(QTextCursor::End);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, QStringLiteral("two "));
        });
        EXPECT_EQ(session().currentValue(row("Notes")->field()), "one\ntwo ");
        EXPECT_EQ(row("Notes")->accessibleDescription(), QStringLiteral("one two "));
    }
};

TEST_F(FieldsPanelTest, SampleListsItsFieldsAndTheKeyboardWalksAndOpensThem) {
    // The sample opens through its button; the card shows once the session has its document.
    harness.find<QAbstractButton>(QStringLiteral("Sample"))->click();
    ASSERT_TRUE(waitUntil([&] { return card() != nullptr; }));
    EXPECT_EQ(title(), QStringLiteral("Form fields (0 changed)"));
    EXPECT_TRUE(harness.find(QStringLiteral("Tap a field here or on the page.")));
    QStringList titles, details;
    for (FieldRow* each : card()->rows()) {
        titles << each->accessibleName();
        details << each->accessibleDescription();
    }
    EXPECT_EQ(titles, (QStringList{"Client name", "Client email", "Start date", "Accept terms"}));
    EXPECT_EQ(details, (QStringList{"Empty", "Empty", "Empty", "Not ticked"}));

    // Tab goes from row to row.
    harness.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window));
    const std::vector<FieldRow*> rows = card()->rows();
    rows.front()->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // focusWidget is read again on each pass, so the Tab goes to whichever row has focus, and
        // it must land on the next row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), rows[i]) << i;
    }

    // Space on the focused check box ticks it; Enter clears it again.
    QTest::keyClick(rows.back(), Qt::Key_Space);
    // answered() is waited for rather than checked at once; Space ticks the row and Return clears
    // it again, just as a click would.
    ASSERT_TRUE(waitUntil([&] { return rows.back()->answered(); }, 2000));
    EXPECT_EQ(rows.back()->accessibleDescription(), QStringLiteral("Ticked"));
    EXPECT_EQ(title(), QStringLiteral("Form fields (1 changed)"));
    QTest::keyClick(rows.back(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !rows.back()->answered(); }, 2000));
    EXPECT_EQ(rows.back()->accessibleDescription(), QStringLiteral("Not ticked"));
    EXPECT_EQ(title(), QStringLiteral("Form fields (0 changed)"));

    // Enter on a text row opens its dialog, titled with the display name
    // and limited to 2,000 characters.
    bool seen = false;
    int limit = 0;
    QString dialogTitle;
    // The test relies on Return in the line box confirming the dialog, without a click on the
    // confirm button.
    onNextDialog<TextEntryDialog>(
        [&](TextEntryDialog* dialog) {
            dialogTitle = dialog->windowTitle();
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"));
            limit = box->maxLength();
            QTest::keyClicks(box, QStringLiteral("Jane Q. Public"));
            QTest::keyClick(box, Qt::Key_Return);
        },
        &seen);
    // Focus goes back to the first row, since the check box row had it.
    rows.front()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows.front(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return seen && !QApplication::activeModalWidget(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogTitle, QStringLiteral("Client name"));
    EXPECT_EQ(limit, 2000);
    EXPECT_EQ(rows.front()->accessibleDescription(), QStringLiteral("Jane Q. Public"));
    EXPECT_TRUE(rows.front()->answered());
    EXPECT_EQ(title(), QStringLiteral("Form fields (1 changed)"));
}

TEST_F(FieldsPanelTest, EveryKindIsAnsweredThroughItsRowWithTheRightCount) {
    open(formOfEveryKind());
    ASSERT_TRUE(card());
    QStringList titles;
    for (FieldRow* each : card()->rows()) titles << each->accessibleName();
    EXPECT_EQ(titles, (QStringList{"Shirt size", "Colour", "Zip code", "Notes", "Comment", "Agree", "Consent",
                                   "Fruit"}))
        << "the read-only field is not listed; the list box on page 2 comes last";

    // Each step relies on the count the one before left behind: 0 after the check boxes, 0 after
    // the radio buttons and 2 after combo and list. The text steps then add Zip code, Comment and
    // Notes, for 5.
    answerCheckBoxes();
    answerRadioButtons();
    answerComboAndList();
    answerTexts();
    EXPECT_EQ(session().changedCount(), 5);
    EXPECT_EQ(title(), QStringLiteral("Form fields (5 changed)"));
    for (const char* answered : {"Colour", "Fruit", "Zip code", "Comment", "Notes"})
        EXPECT_TRUE(row(answered)->answered()) << answered;
    // Shirt size and Agree hold the document's values again, so their rows are not answered even
    // though they were clicked.
    EXPECT_FALSE(row("Shirt size")->answered());
    EXPECT_FALSE(row("Agree")->answered());
}

TEST_F(FieldsPanelTest, CancelledAndRefusedTextChangesNothing) {
    open(formOfEveryKind());
    // Cancelling after editing the box keeps Notes at "one" and counts nothing.
    enter(
        QStringLiteral("Notes"),
        [](TextEntryDialog* dialog) {
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("textEntry"))
                ->setPlainText(QStringLiteral("changed"));
        },
        false);
    EXPECT_EQ(row("Notes")->accessibleDescription(), QStringLiteral("one"));
    EXPECT_EQ(session().changedCount(), 0);

    // No font has emoji or private-use characters: the dialog names the
    // first five and stays open with the text; the earlier answer stays.
    enter(QStringLiteral("Zip code"), [](TextEntryDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"))->setText(QStringLiteral("ab"));
    });
    ASSERT_EQ(session().changedCount(), 1);
    // The text holds one writable a, two copies of one emoji and five private-use characters. The
    // expected message lists the distinct refused characters in order of first appearance, the
    // emoji only once, and stops after five.
    const QString unwritable = QStringLiteral("a\U0001F600\uE000\uE001\U0001F600\uE002\uE003\uE004");
    QString refused;
    enter(
        QStringLiteral("Comment"),
        [&](TextEntryDialog* dialog) {
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"));
            box->setText(unwritable);
            // The click happens inside the dialog's loop. The text is refused, so the dialog stays
            // open, and enter then clicks cancel to close it.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")),
                              Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(box->text(), unwritable);
            refused = dialog->findChild<QLabel*>(QStringLiteral("entryProblem"))->text();
        },
        false);
    EXPECT_EQ(refused,
              QStringLiteral("These characters cannot be written into the PDF: \U0001F600 \uE000 \uE001 "
                             "\uE002 \uE003"));
    EXPECT_EQ(row("Comment")->accessibleDescription(), QStringLiteral("Empty"));
    EXPECT_EQ(session().changedCount(), 1);
}

TEST_F(FieldsPanelTest, ReadOnlySignatureAndPushFieldsAreLockedWhereverTheyAreReached) {
    open(formOfEveryKind());
    const FormField* readOnly = nullptr;
    for (const FormField& field : session().fields())
        if (field.fullName == "reference") readOnly = &field;
    ASSERT_TRUE(readOnly);
    // The copies turn the read-only field into a signature field and a push field with readOnly
    // cleared, so each kind alone must lock the editor.
    FormField signature = *readOnly, push = *readOnly;
    signature.readOnly = push.readOnly = false;
    signature.kind = FieldKind::signature;
    push.kind = FieldKind::push;
    for (const FormField* field : std::vector<const FormField*>{readOnly, &signature, &push}) {
        const int before = changes;
        // openFieldEditor is called directly, since the card lists no row for the read-only field.
        // Each call must leave no modal open and change nothing.
        openFieldEditor(&harness.window, *harness.app->context(), *field);
        EXPECT_EQ(changes, before);
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
    EXPECT_TRUE(noticeShows(QStringLiteral("This field is locked by the document.")));
    EXPECT_EQ(session().changedCount(), 0);
}

TEST_F(FieldsPanelTest, RepeatedAndEmptyButtonLabelsAreEachAnOption) {
    open(formOfRepeatedLabels());
    ASSERT_TRUE(card());
    // The two kind buttons share the label Type, so the dialog numbers them Type (1) and Type (2).
    // side's empty labels are shown as its state names.
    ChoiceShown shown = choose(QStringLiteral("Kind"), QStringLiteral("Type (2)"));
    EXPECT_EQ(shown.entries, (QStringList{"Type (1)", "Type (2)", "None"}));
    EXPECT_EQ(row("Kind")->accessibleDescription(), QStringLiteral("Type (2)"));
    // A check box of several boxes is chosen like radio buttons, and its row
    // names the box ticked.
    shown = choose(QStringLiteral("Side"), QStringLiteral("Middle"));
    EXPECT_EQ(shown.entries, (QStringList{"Left", "Middle", "Right", "None"}));
    EXPECT_EQ(row("Side")->accessibleDescription(), QStringLiteral("Middle"));
    shown = choose(QStringLiteral("Side"), QStringLiteral("Right"));
    // Middle is bold because it was the answer when the dialog opened; choosing Right replaces it,
    // and the count still holds two fields.
    EXPECT_EQ(shown.bold, QStringLiteral("Middle"));
    EXPECT_EQ(session().changedCount(), 2);

    // The locked copy passes the check after saving, both answers stored.
    session().setLockAnswers(true);
    // Producing the copy runs asynchronously, so the test waits up to 20 seconds;
    // lastCheck()->fields must then count both answered fields.
    QFuture<std::optional<std::string>> copy = session().produceSignedCopy();
    ASSERT_TRUE(waitUntil([&] { return copy.isFinished(); }, 20000));
    ASSERT_TRUE(copy.result()) << session().errorMessage().value_or(QString()).toStdString();
    ASSERT_TRUE(session().lastCheck());
    EXPECT_EQ(session().lastCheck()->fields, 2);
}

TEST_F(FieldsPanelTest, AFormOfManyFieldsListsTheFirstThreeHundred) {
    open(formOfManyFields(350));
    ASSERT_EQ(session().fillableFields().size(), 350u);
    ASSERT_TRUE(card());
    // Only kMaxFieldRows rows are made, although all 350 fields are fillable.
    ASSERT_EQ(card()->rows().size(), kMaxFieldRows);
    // The expected F280 follows from keeping f1 to f300 and putting them in line order. Line r
    // holds f(r+1), f(r+71), f(r+141) and f(r+211), and f(r+281) too only while that number is at
    // most 300. So the bottom line ends with f70, f140, f210 and f280.
    EXPECT_EQ(card()->rows().front()->accessibleName(), QStringLiteral("F1"));
    // In reading order: the boxes of every seventieth field stand on one line.
    EXPECT_EQ(card()->rows().back()->accessibleName(), QStringLiteral("F280"));

    // The fields beyond the list are still answered through their markers,
    // and the count in the title follows them.
    bool seen = false;
    onNextDialog<TextEntryDialog>(
        [](TextEntryDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"))->setText(QStringLiteral("late"));
            dialog->accept();
        },
        &seen);
    // fillableFields().at(340) has no row, so its editor is opened directly; the watcher enters
    // "late" and accepts the dialog, and the title counts it.
    openFieldEditor(&harness.window, *harness.app->context(), session().fillableFields().at(340));
    EXPECT_TRUE(seen);
    EXPECT_EQ(session().currentValue(session().fillableFields().at(340)), "late");
    EXPECT_EQ(title(), QStringLiteral("Form fields (1 changed)"));

    // Another document replaces the rows; one without fields hides the card.
    open(formOfManyFields(2));
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->rows().size(), 2u);
    EXPECT_EQ(title(), QStringLiteral("Form fields (0 changed)"));
    open(testing_support::onePage());
    EXPECT_FALSE(card());
}

TEST(FieldsPanelScreenshotTest, ShowsThePanelWithAnswersWideAndNarrow) {
    SKIP_WITHOUT_PDFIUM();
    const struct {
        const char* theme;
        QSize size;
        const char* file;
    } shapes[] = {
        {"light", {1280, 720}, "fields-panel-wide-light.png"},
        {"dark", {600, 900}, "fields-panel-narrow-dark.png"},
    };
    // QUILLET_BINARY_DIR is a string literal pasted in front of the folder name at compile time,
    // and mkpath creates the folder if it is missing.
    const QString folder = QStringLiteral(QUILLET_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    for (const auto& shape : shapes) {
        // Each shape gets its own harness with its theme and window size. The helper answers two
        // text fields and ticks the check box, hence "3 changed".
        AppHarness harness(QString::fromLatin1(shape.theme), shape.size);
        ASSERT_TRUE(testing_support::showFieldsPanelWithAnswers(harness)) << shape.file;
        // The picture is saved before the checks, so a card out of view still leaves its image
        // behind.
        EXPECT_TRUE(harness.window.grab().save(folder + QLatin1Char('/') + QLatin1String(shape.file)));
        FieldsCard* shown = nullptr;
        for (FieldsCard* found : harness.window.findChildren<FieldsCard*>())
            if (found->isVisibleTo(&harness.window)) shown = found;
        ASSERT_TRUE(shown) << shape.file;
        // mapTo gives the card's top-left corner in window coordinates; the card counts as in view
        // if any part of it overlaps the window.
        const QRect onScreen(shown->mapTo(&harness.window, QPoint(0, 0)), shown->size());
        EXPECT_TRUE(harness.window.rect().intersects(onScreen)) << shape.file << ": the card is in view";
        EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("fieldsCardTitle"))->text(),
                  QStringLiteral("Form fields (3 changed)"));
    }
}

}  // namespace
