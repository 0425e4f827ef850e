// The editor without a mouse, and the details around it: a tool chosen and
// Enter places its item in the middle of the view, the arrows and Delete
// work on it, Ctrl+S saves; every icon-only button has a tooltip; the wheel
// over the closed date format is left to the side panel around it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "items_walk.h"
#include "ui/controls/text_entry_dialog.h"

using namespace quillet;
using testing_support::ItemsWalk;
using testing_support::ModalAnswer;
using testing_support::waitUntil;

namespace {

// Each test starts from the sample, opened and drawn in a wide window that is made active before
// any key is sent.
class KeyboardWalkTest : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        walk = std::make_unique<ItemsWalk>();
        ASSERT_TRUE(walk->openSample());
        // Activating the window matters because several tests send keys to
        // QApplication::focusWidget(), which has nothing to return while the window is inactive.
        walk->harness.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&walk->harness.window));
    }

    EditingSession& session() const { return walk->session(); }

    // The chip chosen with the keyboard: focused, then Space.
    void chooseWithKeys(ItemKind kind) const {
        // The chip is chosen as a keyboard user would choose it: focus first, then Space. The
        // armed kind is checked so that a Space the chip ignored fails here, not in a later step.
        ItemChip* chip = walk->chip(kind);
        ASSERT_TRUE(chip);
        chip->setFocus();
        QTest::keyClick(chip, Qt::Key_Space);
        ASSERT_EQ(session().armedKind(), kind);
    }

    std::unique_ptr<ItemsWalk> walk;
};

TEST_F(KeyboardWalkTest, EnterPlacesTheChosenToolInTheMiddleOfTheViewAndTheKeysMoveAndDeleteIt) {
    walk->area()->setZoom(2.0);
    walk->area()->verticalScrollBar()->setValue(walk->area()->verticalScrollBar()->maximum() / 2);
    chooseWithKeys(ItemKind::check);
    const QPointF centre = walk->area()->viewCentre();
    EXPECT_GT(centre.y(), session().pageSize(0).height / 3) << "the view is down the page";
    // Return goes to whichever widget holds the focus once the chip is chosen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(session().items().size(), 1u);
    const PlacedItem placed = session().items().back();
    // Placement is judged by the item's centre (x + width / 2, y + height / 2), which must lie
    // within half a point of the view centre.
    EXPECT_NEAR(placed.x + placed.width / 2, centre.x(), 0.5);
    EXPECT_NEAR(placed.y + placed.height / 2, centre.y(), 0.5);

    // The keys below go to the widget that has the focus once the item is placed.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(focus, Qt::Key_Down);
    // As the expected values show, Shift+Right moves the item by 10 points and a plain Down moves
    // it by 1.
    EXPECT_DOUBLE_EQ(session().items().back().x, placed.x + 10);
    EXPECT_DOUBLE_EQ(session().items().back().y, placed.y + 1);
    QTest::keyClick(focus, Qt::Key_Delete);
    EXPECT_TRUE(session().items().empty());
}

TEST_F(KeyboardWalkTest, ATextPlacedWithEnterOpensItsDialogWithTheTextSelected) {
    chooseWithKeys(ItemKind::text);
    QString selected;
    // The answer is set up before Enter is pressed. The dialog is modal, so the test cannot act
    // until the answer's timer fires inside the dialog's own event loop.
    ModalAnswer answer([&](QWidget* modal) {
        auto* box = modal->findChild<QPlainTextEdit*>(QStringLiteral("textEntry"));
        ASSERT_TRUE(box);
        selected = box->textCursor().selectedText();
        QTest::keyClicks(box, QStringLiteral("Paid"));
        // Ctrl+Return confirms the multi-line box. The saved text is "Paid" with no line break, so
        // that key is not taken as a new line.
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    // The test waits for exactly one answered dialog and for no modal still open, so the session
    // has taken the confirmed text before it is read.
    ASSERT_TRUE(waitUntil([&] { return answer.seen() == 1 && !QApplication::activeModalWidget(); }));
    // The dialog opens with the default text "Text" fully selected, so the typed keys replace it
    // rather than add to it.
    EXPECT_EQ(selected, QStringLiteral("Text"));
    ASSERT_EQ(session().items().size(), 1u);
    EXPECT_EQ(session().items().back().text, "Paid") << "typing replaced the default text";
}

TEST_F(KeyboardWalkTest, CtrlSSavesFromAnywhereInTheEditor) {
    ASSERT_TRUE(session().addItem(ItemKind::check, 100, 100));
    // Focus is moved to the Sample button, outside the page, so the shortcut is shown to work away
    // from the page. Success is one scripted save dialog and a session that is no longer busy.
    walk->harness.find<QAbstractButton>(QStringLiteral("Sample"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return walk->harness.dialogs.saveDialogs == 1 && !session().busy(); }));
}

TEST_F(KeyboardWalkTest, AnIconButtonShowsItsFocusRingOnlyWhenTheKeyboardBroughtTheFocus) {
    auto* zoomIn = walk->harness.find<QToolButton>(QStringLiteral("Zoom in"));
    ASSERT_TRUE(zoomIn);
    // Focus that comes from the mouse never sets the keyboardFocus property.
    zoomIn->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(zoomIn->property("keyboardFocus").toBool());
    walk->area()->setFocus(Qt::MouseFocusReason);
    // A Tab focus reason alone is not enough. With no key pressed beforehand, the property stays
    // false.
    zoomIn->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(zoomIn->property("keyboardFocus").toBool()) << "no key was pressed: a screen gave way";
    walk->area()->setFocus(Qt::MouseFocusReason);
    // Only after a real key press (here Shift) does a Tab-reason focus turn the ring on. The ring
    // goes away again when the focus leaves.
    QTest::keyClick(walk->area(), Qt::Key_Shift);
    zoomIn->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(zoomIn->property("keyboardFocus").toBool());
    walk->area()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(zoomIn->property("keyboardFocus").toBool()) << "the ring goes with the focus";
}

TEST_F(KeyboardWalkTest, EveryIconOnlyButtonHasATooltip) {
    // The check runs in both layouts, wide at 1280×720 and narrow at 420×800, waiting each time
    // until the editor reports the matching width mode.
    for (const bool wide : {true, false}) {
        walk->harness.window.resize(wide ? QSize(1280, 720) : QSize(420, 800));
        ASSERT_TRUE(waitUntil([&] { return walk->editor() && walk->editor()->isWide() == wide; }));
        int iconOnly = 0;
        for (QAbstractButton* button : walk->harness.window.findChildren<QAbstractButton*>()) {
            // A button counts as icon-only when it is visible in the window and its text is empty.
            // Hidden buttons and labelled buttons are skipped.
            if (!button->isVisibleTo(&walk->harness.window) || !button->text().isEmpty()) continue;
            ++iconOnly;
            EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        }
        EXPECT_GE(iconOnly, 4) << "the page toolbar's buttons at least";
    }
}

TEST_F(KeyboardWalkTest, TheWheelOverTheClosedDateFormatIsLeftToThePanel) {
    QComboBox* formats = walk->harness.window.findChild<QComboBox*>(QStringLiteral("dateFormat"));
    ASSERT_TRUE(formats);
    const int index = formats->currentIndex();
    // The wheel turns one notch each way, since 120 is one standard wheel step in Qt's eighths of
    // a degree. The selected format must stay the same in both directions.
    for (const int delta : {-120, 120}) {
        const QPointF at = formats->rect().center();
        QWheelEvent wheel(at, formats->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(formats, &wheel);
        EXPECT_EQ(formats->currentIndex(), index) << delta;
        // Left unaccepted, the platform's wheel goes on to the panel that scrolls.
        EXPECT_FALSE(wheel.isAccepted()) << delta;
    }
}

TEST_F(KeyboardWalkTest, ADateReadsTheSameInARightToLeftInterface) {
    session().setDateStyle(DateStyle::day);
    ASSERT_TRUE(session().addItem(ItemKind::date, 200, 200));
    ItemOverlay* overlay = walk->overlay(session().items().back().id);
    ASSERT_TRUE(overlay);
    // The item is deselected before the first grab, so both grabs draw it in the same unselected
    // state.
    session().selectItem(std::nullopt);
    const QImage leftToRight = overlay->grab().toImage();
    overlay->setLayoutDirection(Qt::RightToLeft);
    // The images are compared pixel for pixel, so any reordering or mirroring of the day-first
    // date fails the test.
    EXPECT_EQ(overlay->grab().toImage(), leftToRight) << "the day stays before the month";
}

}  // namespace
