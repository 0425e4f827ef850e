// Moving through a document: the page number typed over, the page keys, the
// wheel turning pages at the page's edge, and zooming around the pointer
// with Ctrl and the wheel or the keys.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "items/items_walk.h"
#include "session/session_fixtures.h"
#include "ui/editor/page_number_box.h"

using namespace quillet;
using testing_support::ItemsWalk;

namespace {

// Fixture over a five-page document opened through ItemsWalk. The window is made active, and the
// fixture waits for that, because focus given by setFocus and the QApplication::focusWidget check
// below depend on an active window.
class PageNavigationWalkTest : public testing::Test {
public:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        walk = std::make_unique<ItemsWalk>();
        // Pages count from 0 in the session, so the last page of this document is 4.
        ASSERT_TRUE(walk->open(testing_support::manyPages(5)));
        walk->harness.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&walk->harness.window));
    }

    EditingSession& session() const { return walk->session(); }
    // Looked up on every call; findChild gives the first PageNumberBox under the window, or null
    // when there is none.
    PageNumberBox* box() const { return walk->harness.window.findChild<PageNumberBox*>(); }

    // One wheel event over a point of the page area's viewport.
    void wheel(int delta, Qt::KeyboardModifiers modifiers = {},
               std::optional<QPoint> at = std::nullopt) const {
        QWidget* view = walk->area()->viewport();
        // Without a point, the event lands at the viewport's centre; the same point is also mapped
        // to global coordinates for the event.
        const QPointF point = at.value_or(view->rect().center());
        // Only a vertical angle delta is set: 120 is one standard notch, positive goes back a page
        // and negative goes forward. The pixel delta is empty and the event is not inverted.
        QWheelEvent event(point, view->mapToGlobal(point), {}, QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        // Sent straight to the viewport, so the handler has already run when this returns.
        QApplication::sendEvent(view, &event);
    }

    std::unique_ptr<ItemsWalk> walk;
};

TEST_F(PageNavigationWalkTest, ATypedPageNumberGoesThereAndAnythingElseGoesNowhere) {
    struct Case {
        const char* typed;
        int page;  // from 0, after Enter
    };
    // Traced from page 0: "4" goes to page 3. "9" is past five pages, and "0" and an empty box are
    // no page, so each leaves page 3 and the box shows 4 again. "1" then goes to page 0.
    for (const Case& c : {Case{"4", 3}, Case{"9", 3}, Case{"0", 3}, Case{"", 3}, Case{"1", 0}}) {
        box()->setFocus();
        // Selecting first makes the typed text replace the number instead of joining it, which
        // would turn "4" into "44".
        box()->selectAll();
        QTest::keyClicks(box(), QString::fromLatin1(c.typed));
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(session().currentPage(), c.page) << c.typed;
        EXPECT_EQ(box()->text(), QString::number(c.page + 1)) << c.typed;
    }
    walk->area()->setFocus();
    // Ctrl+G must focus the box and select its whole text, here "1" for page 0.
    QTest::keyClick(walk->area(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), box()) << "Ctrl+G asks for a page";
    EXPECT_EQ(box()->selectedText(), QStringLiteral("1"));
    QTest::keyClicks(box(), QStringLiteral("x"));
    EXPECT_EQ(box()->text(), QStringLiteral("1")) << "letters cannot be typed";
    // Some widget in the window shows the position as text; this is checked after the last case
    // went to page 0.
    EXPECT_TRUE(walk->harness.find(QStringLiteral("Page 1 of 5")));
}

TEST_F(PageNavigationWalkTest, PageKeysGoToTheNeighboursAndTheEnds) {
    QWidget* area = walk->area();
    area->setFocus();
    struct Press {
        Qt::Key key;
        int page;
    };
    // From page 0: PageDown to 1 and then 2, PageUp to 1, End to the last page 4, PageDown there
    // stays at 4, Home to 0, and PageUp there stays at 0.
    for (const Press& p : {Press{Qt::Key_PageDown, 1}, Press{Qt::Key_PageDown, 2}, Press{Qt::Key_PageUp, 1},
                           Press{Qt::Key_End, 4}, Press{Qt::Key_PageDown, 4}, Press{Qt::Key_Home, 0},
                           Press{Qt::Key_PageUp, 0}}) {
        QTest::keyClick(area, p.key);
        EXPECT_EQ(session().currentPage(), p.page) << QKeySequence(p.key).toString().toStdString();
    }
}

TEST_F(PageNavigationWalkTest, TheWheelTurnsThePageOnlyAWholeStepPastTheEdge) {
    // The whole page fits: every edge is reached.
    wheel(-120);
    // At the default zoom the page fits, so one whole notch forward turns the page at once.
    EXPECT_EQ(session().currentPage(), 1);
    // Steps add up: two events of -40 make -80, less than the 120 of one step, so the page stays.
    // The third brings the total to -120.
    for (int i = 0; i < 2; ++i) wheel(-40);
    EXPECT_EQ(session().currentPage(), 1) << "two thirds of a step";
    wheel(-40);
    EXPECT_EQ(session().currentPage(), 2);
    wheel(120);
    EXPECT_EQ(session().currentPage(), 1);
    // Fifty notches back from page 1 would go far past the start, but the page stops at 0.
    for (int i = 0; i < 50; ++i) wheel(120);
    EXPECT_EQ(session().currentPage(), 0) << "a storm stops at the first page";

    // Zoomed in, the wheel first scrolls down the page.
    walk->area()->setZoom(2.0);
    QScrollBar* bar = walk->area()->verticalScrollBar();
    // At zoom 2 the page must be taller than the view, or nothing below tests scrolling.
    ASSERT_GT(bar->maximum(), 0);
    wheel(-120);
    EXPECT_EQ(session().currentPage(), 0);
    EXPECT_GT(bar->value(), 0);
    // With the bar at its end, the page's bottom edge is reached, so the next notch turns the
    // page.
    bar->setValue(bar->maximum());
    wheel(-120);
    EXPECT_EQ(session().currentPage(), 1);
    EXPECT_EQ(bar->value(), 0) << "the next page starts at its top";
    wheel(120);
    EXPECT_EQ(session().currentPage(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the page before shows its bottom";
}

TEST_F(PageNavigationWalkTest, CtrlWheelAndCtrlKeysZoomAroundThePointer) {
    PageArea* area = walk->area();
    // Zoomed in so far that the page overflows the view downwards: the point
    // under the pointer (across the middle, where the narrow page stays
    // centred) can stay where it is.
    area->setZoom(1.5);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    const QPoint pointer(area->viewport()->width() / 2, area->viewport()->height() / 3);
    const auto underPointer = [&] {
        // Maps the viewport point to unscaled page coordinates: the scrolled widget's position and
        // the page view's offset inside it are taken off, then the scale is divided out. For
        // example, pointer (300, 100), widget at (0, -100), page view at (50, 10) and scale 2 give
        // (125, 95).
        return (QPointF(pointer) - area->widget()->pos() - area->pageView()->pos()) / area->scale();
    };
    const QPointF before = underPointer();
    // One Ctrl notch up steps the zoom from 1.5 to 2.0, and one notch down goes back to 1.5. Each
    // time the mapped point may move by at most one page unit.
    wheel(120, Qt::ControlModifier, pointer);
    EXPECT_DOUBLE_EQ(area->zoom(), 2.0);
    EXPECT_NEAR(underPointer().x(), before.x(), 1.0) << "the point under the pointer stays";
    EXPECT_NEAR(underPointer().y(), before.y(), 1.0);
    wheel(-120, Qt::ControlModifier, pointer);
    EXPECT_DOUBLE_EQ(area->zoom(), 1.5);
    EXPECT_NEAR(underPointer().y(), before.y(), 1.0);
    area->setZoom(1.0);

    area->setFocus();
    // Two steps in take the zoom from 1.0 to 2.0; Ctrl+Minus, one step out, gives 1.5, and Ctrl+0
    // goes straight back to 1.0.
    QTest::keyClick(area, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(area->zoom(), 2.0);
    QTest::keyClick(area, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(area->zoom(), 1.5);
    QTest::keyClick(area, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(area->zoom(), 1.0);
    EXPECT_EQ(session().currentPage(), 0) << "zooming stays on the page";
}

}  // namespace
