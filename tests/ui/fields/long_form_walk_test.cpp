// A long form in the fields card: rows under their page's header in reading
// order, the form's own labels as names, a search box, the required fields
// marked and counted, Tab taking the page view along, a question before a
// save with required fields empty, and the save button in sight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "items/items_walk.h"
#include "session/session_fixtures.h"
#include "ui/controls/confirm_dialog.h"
#include "ui/editor/side_panel.h"
#include "ui/fields/field_row.h"
#include "ui/fields/fields_card.h"

using namespace quillet;
using testing_support::ItemsWalk;
using testing_support::ModalAnswer;
using testing_support::waitUntil;

namespace {

constexpr int kPages = 3;
constexpr int kFieldsPerPage = 5;

// Three pages of five text fields each, f1 to f15, listed in the form
// bottom to top (the reverse of reading order). f1 carries the label
// "Full legal name" and with f8 is required. Pages are objects 4 to 9; the
// fields start at 10.
std::string longForm() {
    std::vector<std::string> objects;
    std::vector<std::string> annots(kPages);
    std::string fields;
    // The fields array is filled from the highest reference down (24 0 R first, 10 0 R last), so
    // the tests below show that the card orders rows by page and position rather than by this
    // list.
    for (int i = kPages * kFieldsPerPage - 1; i >= 0; --i) fields += std::to_string(10 + i) + " 0 R ";
    for (int i = 0; i < kPages * kFieldsPerPage; ++i) {
        // Five fields per page: for example i = 7 (f8) gives page 1, so its /P is object 4 + 2·1 =
        // 6.
        const int page = i / kFieldsPerPage;
        // Fields step 40 points down each page: i = 0 gives a rect from 680 to 700, and i = 4
        // gives one from 520 to 540.
        const int top = 700 - (i % kFieldsPerPage) * 40;
        // In the PDF field flags, /Ff 2 sets the Required bit. /TU gives f1 the user-facing label
        // the card shows instead of "F1".
        std::string extra = i == 0 ? "/TU (Full legal name) /Ff 2 " : i == 7 ? "/Ff 2 " : "";
        objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (f" + std::to_string(i + 1) + ") " +
                          extra + "/P " + std::to_string(4 + 2 * page) + " 0 R /Rect [50 " +
                          std::to_string(top - 20) + " 250 " + std::to_string(top) + "] >>");
        // Each widget is also listed in its own page's /Annots, so the page and the field agree on
        // which page it sits on.
        annots[page] += std::to_string(10 + i) + " 0 R ";
    }
    std::vector<testing_support::FixturePage> pages;
    for (const std::string& refs : annots)
        pages.push_back({"/MediaBox [0 0 612 792] /Annots [" + refs + "]", ""});
    return testing_support::documentWithPages(pages, "/AcroForm << /Fields [" + fields + "] >>", objects);
}

class LongFormWalkTest : public testing::Test {
public:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        // The 1280×720 window is the space the save-button check in the last test measures
        // against.
        walk = std::make_unique<ItemsWalk>(QSize(1280, 720));
        ASSERT_TRUE(walk->open(longForm()));
        card = walk->harness.window.findChild<FieldsCard*>();
        ASSERT_TRUE(card);
    }

    EditingSession& session() const { return walk->session(); }
    QLineEdit* search() const { return card->findChild<QLineEdit*>(QStringLiteral("fieldSearch")); }

    // isVisibleTo(card) judges visibility relative to the card, so rows hidden by the search drop
    // out even if the window itself is not on screen.
    QStringList shown(const char* objectName = "fieldRow") const {
        QStringList names;
        for (QWidget* widget : card->findChildren<QWidget*>(QString::fromLatin1(objectName)))
            if (widget->isVisibleTo(card)) names << widget->accessibleName();
        return names;
    }
    QStringList headers() const {
        QStringList texts;
        for (QLabel* header : card->findChildren<QLabel*>(QStringLiteral("fieldsPageHeader")))
            if (header->isVisibleTo(card)) texts << header->text();
        return texts;
    }

    std::unique_ptr<ItemsWalk> walk;
    FieldsCard* card = nullptr;
};

TEST_F(LongFormWalkTest, RowsStandUnderTheirPagesInReadingOrderWithTheFormsLabels) {
    QStringList titles;
    for (FieldRow* row : card->rows()) titles << row->accessibleName();
    // Required fields carry a trailing " *". Fields without a /TU label show their name with the
    // first letter raised.
    EXPECT_EQ(titles, (QStringList{"Full legal name *", "F2", "F3", "F4", "F5", "F6", "F7", "F8 *", "F9",
                                   "F10", "F11", "F12", "F13", "F14", "F15"}));
    EXPECT_EQ(headers(), (QStringList{"Page 1", "Page 2", "Page 3"}));
    // The tooltip puts the label on the first line and the technical name on the second.
    EXPECT_EQ(card->rows().front()->toolTip(), QStringLiteral("Full legal name *\nf1"))
        << "the technical name too";
    const auto* left = card->findChild<QLabel*>(QStringLiteral("requiredFieldsLeft"));
    // Only f1 and f8 have the Required flag, so both count while empty.
    EXPECT_EQ(left->text(), QStringLiteral("Required and still empty: 2"));

    // Answering f1 through the session alone is enough to update the count.
    session().setAnswer(card->rows().front()->field(), "Ada Lovelace");
    EXPECT_EQ(left->text(), QStringLiteral("Required and still empty: 1"));
}

TEST_F(LongFormWalkTest, TheSearchKeepsRowsWhoseLabelOrNameHoldsTheText) {
    struct Case {
        const char* typed;
        QStringList rows;
        QStringList headers;
    };
    // Matching ignores case ("LEGAL" finds "legal") and tests the name as well as the label. "f1"
    // matches f1 and f10 to f15 by name, and a header stays only over a page that still shows
    // rows.
    const Case cases[] = {
        {"LEGAL", {"Full legal name *"}, {"Page 1"}},
        {"f1",
         {"Full legal name *", "F10", "F11", "F12", "F13", "F14", "F15"},
         {"Page 1", "Page 2", "Page 3"}},
        {"f12", {"F12"}, {"Page 3"}},
        {"nothing like it", {}, {}},
    };
    for (const Case& c : cases) {
        search()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown(), c.rows) << c.typed;
        EXPECT_EQ(headers(), c.headers) << c.typed;
    }
    search()->clear();
    // Clearing the search brings back all 15 rows.
    EXPECT_EQ(shown().size(), kPages * kFieldsPerPage);
}

TEST_F(LongFormWalkTest, TabWalksTheRowsInReadingOrderAndThePageFollows) {
    walk->harness.window.activateWindow();
    // Key clicks reach the focus widget only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&walk->harness.window));
    // Starting in the search box makes the first Tab land on row 0.
    search()->setFocus();
    for (int i = 0; i < kPages * kFieldsPerPage; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), card->rows()[static_cast<size_t>(i)]) << i;
        // currentPage is zero-based: row 7 should show page 1.
        EXPECT_EQ(session().currentPage(), i / kFieldsPerPage) << i;
    }
    // Going from row 14 back to row 13 stays on page 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(session().currentPage(), 2);
    // Five more Backtabs go from row 13 to row 8, which is on page 1.
    for (int i = 0; i < kFieldsPerPage; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(session().currentPage(), 1) << "Shift+Tab goes back a page";
}

TEST_F(LongFormWalkTest, SavingWithRequiredFieldsEmptyAsksAndMayGoOn) {
    auto* save = walk->harness.find<QPushButton>(QStringLiteral("Save signed PDF"));
    ASSERT_TRUE(save);
    auto* panel = walk->editor()->sidePanel();
    // The button's rect is mapped into panel coordinates, so containment means it is not clipped
    // below the list.
    const QRect inPanel(save->mapTo(panel, QPoint(0, 0)), save->size());
    EXPECT_TRUE(panel->rect().contains(inPanel)) << "the save button is in sight below the long list";

    // Answering f2, which is not required, leaves f1 and f8 empty, so every save asks first.
    session().setAnswer(card->rows()[1]->field(), "x");
    auto& dialogs = walk->harness.dialogs;
    // Cancel on the first pass, confirm on the second. Each pass waits until its dialog has been
    // answered once and the session is no longer busy.
    for (const char* answer : {"cancelButton", "confirmButton"}) {
        ModalAnswer press([answer](QWidget* modal) {
            ASSERT_TRUE(qobject_cast<ConfirmDialog*>(modal));
            QTest::mouseClick(modal->findChild<QPushButton*>(QString::fromLatin1(answer)), Qt::LeftButton);
        });
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return press.seen() == 1 && !session().busy(); }));
    }
    // Only the confirmed pass may reach the file dialog, so the count must be exactly 1.
    ASSERT_TRUE(waitUntil([&] { return dialogs.saveDialogs == 1; })) << "only Save anyway went on";
}

}  // namespace
