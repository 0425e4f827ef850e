// Moving and resizing items with the pointer through the real widgets, at
// more than one zoom, and the bounds that keep a save sound whatever the
// gestures did.
#include <gtest/gtest.h>

#include "items_walk.h"
#include "ui/items/page_text_font.h"
#include "ui/items/resize_handle.h"

using namespace quillet;
using testing_support::drag;
using testing_support::ItemsWalk;
using testing_support::lineDrawing;
using testing_support::waitUntil;

namespace {

// Each test runs once per zoom from the instantiation below. SetUp opens the sample and gives the
// session a signature drawing, so placing a signature never waits on the drawing pad. The resize
// test's check that height is a third of width depends on this drawing's aspect.
class ItemGestureTest : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        walk = std::make_unique<ItemsWalk>();
        ASSERT_TRUE(walk->openSample()) << "the sample's first page was not drawn";
        walk->session().setDrawing(ItemKind::signature, lineDrawing(3), false);
    }

    // Clicks Zoom in until the zoom reaches or passes the target, then demands an exact match. A
    // target that falls between the button's steps therefore fails instead of being approached. If
    // the sample already opens at 1.0, no click is made. A failing ASSERT in this void helper ends
    // only the helper, not the calling test.
    void zoomTo(double zoom) {
        while (walk->area()->zoom() < zoom) {
            auto* button = walk->harness.find<QAbstractButton>(QStringLiteral("Zoom in"));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_DOUBLE_EQ(walk->area()->zoom(), zoom);
    }

    // A signature placed at the point, selected.
    std::int64_t placeSignature(QPointF at) {
        // The id is read from the selection, so this relies on addItem leaving the new item
        // selected.
        EXPECT_TRUE(walk->session().addItem(ItemKind::signature, at.x(), at.y()));
        return *walk->session().selectedItemId();
    }

    // The overlay's centre in its own pixels, where each drag starts so that the press lands on
    // the item.
    QPointF middleOf(std::int64_t id) { return QRectF(walk->overlay(id)->rect()).center(); }

    // The handle's centre in its own pixels.
    QPointF handleCentre() { return QRectF(walk->overlays()->handle()->rect()).center(); }

    std::unique_ptr<ItemsWalk> walk;
};

// Deselecting before the drag is what lets the test see that a drag selects. The undo count is
// taken after placement, so only the drag's own steps are counted. At a scale of 2, the move of 60
// pixels right and 30 up shifts the item by 30 and -15 points.
TEST_P(ItemGestureTest, DraggingMovesByThePointerOverTheScaleWithOneUndoStep) {
    zoomTo(GetParam());
    const double scale = walk->scale();
    const std::int64_t id = placeSignature(QPointF(250, 300));
    walk->session().selectItem(std::nullopt);
    const PlacedItem start = *walk->item(id);
    const size_t undo = walk->session().undoStack().size();

    drag(walk->overlay(id), middleOf(id), QPointF(60, -30));
    const PlacedItem moved = *walk->item(id);
    EXPECT_NEAR(moved.x - start.x, 60 / scale, 1e-9);
    EXPECT_NEAR(moved.y - start.y, -30 / scale, 1e-9);
    EXPECT_DOUBLE_EQ(moved.width, start.width);
    EXPECT_EQ(walk->session().undoStack().size(), undo + 1);
    EXPECT_EQ(walk->session().selectedItemId(), id) << "a drag selects";
    // The overlay follows in pixels.
    EXPECT_NEAR(walk->overlay(id)->x(), moved.x * scale, 1);
    EXPECT_NEAR(walk->overlay(id)->y(), moved.y * scale, 1);

    walk->session().undo();
    EXPECT_DOUBLE_EQ(walk->item(id)->x, start.x) << "the whole drag is one step";
    EXPECT_DOUBLE_EQ(walk->item(id)->y, start.y);
}

TEST_P(ItemGestureTest, TheHandleResizesByThePointerOverTheScaleWithOneUndoStep) {
    zoomTo(GetParam());
    const double scale = walk->scale();
    const std::int64_t id = placeSignature(QPointF(250, 300));
    const PlacedItem start = *walk->item(id);
    const size_t undo = walk->session().undoStack().size();
    ResizeHandle* handle = walk->overlays()->handle();
    ASSERT_TRUE(handle->isVisible());
    // The handle is 28 pixels square and centred on the overlay's lower right corner. That corner
    // is mapped from the page into the page's parent, where the handle's geometry lives.
    // QRect::center rounds down for an even size, so half a pixel is added and one pixel is
    // allowed.
    EXPECT_EQ(handle->size(), QSize(28, 28));
    const QPointF corner = QPointF(walk->page()->mapToParent(walk->overlay(id)->pos())) +
                           QPointF(walk->overlay(id)->width(), walk->overlay(id)->height());
    EXPECT_NEAR(handle->geometry().center().x() + 0.5, corner.x(), 1);
    EXPECT_NEAR(handle->geometry().center().y() + 0.5, corner.y(), 1);

    // Only the horizontal 45 pixels count. Width grows by 45 over the scale and height follows the
    // drawing's aspect, not the 5-pixel vertical move, while the top left corner stays put. At
    // scale 2, a 150-point width would become 172.5 and its height 57.5.
    drag(handle, handleCentre(), QPointF(45, 5));
    const PlacedItem grown = *walk->item(id);
    EXPECT_NEAR(grown.width, start.width + 45 / scale, 1e-9);
    EXPECT_NEAR(grown.height, grown.width / 3, 1e-9) << "the drawing keeps its aspect";
    EXPECT_DOUBLE_EQ(grown.x, start.x);
    EXPECT_DOUBLE_EQ(grown.y, start.y);
    EXPECT_EQ(walk->session().undoStack().size(), undo + 1);
    EXPECT_NEAR(walk->overlay(id)->width(), grown.width * scale, 1);
}

// The generator turns each parameter into a test name, since gtest accepts only letters, digits
// and underscores there. Any value other than 1.0 is named AtZoom2, so a third zoom needs its own
// name here.
INSTANTIATE_TEST_SUITE_P(Zoom, ItemGestureTest, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? std::string("AtZoom1") : std::string("AtZoom2");
                         });

// TEST_F on this subclass runs without a parameter. Its tests never call GetParam or zoomTo, so
// they run at whatever zoom the sample opens at.
class ItemBoundsTest : public ItemGestureTest {};

TEST_F(ItemBoundsTest, ADragSelectsAndDisarmsButATapDoesNeither) {
    const std::int64_t id = placeSignature(QPointF(250, 300));
    walk->session().armTool(ItemKind::cross);
    QCoreApplication::processEvents();
    const size_t items = walk->session().items().size();
    // A one-pixel move stays under the drag threshold, so with a cross armed the press places a
    // new cross on top and leaves the tool armed.
    drag(walk->overlay(id), middleOf(id), QPointF(1, 1), 1);
    EXPECT_EQ(walk->session().items().size(), items + 1) << "a move under the drag threshold is a tap";
    EXPECT_EQ(walk->session().armedKind(), ItemKind::cross);

    walk->session().selectItem(std::nullopt);
    walk->session().armTool(ItemKind::cross);
    // A 40-pixel move is a real drag: it selects the item, disarms the tool and places nothing, so
    // the count stays one above the start.
    drag(walk->overlay(id), middleOf(id), QPointF(0, 40));
    EXPECT_EQ(walk->session().selectedItemId(), id);
    EXPECT_FALSE(walk->session().armedKind());
    EXPECT_EQ(walk->session().items().size(), items + 1);
}

TEST_F(ItemBoundsTest, DrawingsDraggedOffThePageAndShrunkToNothingStayOnItAndSave) {
    const std::int64_t id = placeSignature(QPointF(250, 300));
    const PageSize page = walk->session().pageSize(0);
    const size_t undo = walk->session().undoStack().size();

    // A move far beyond the page clamps the item into it. Up and left it stops at the corner (0,
    // 0); down and right it stops at the page size less the item's own size.
    drag(walk->overlay(id), middleOf(id), QPointF(-100000, -100000));
    EXPECT_DOUBLE_EQ(walk->item(id)->x, 0);
    EXPECT_DOUBLE_EQ(walk->item(id)->y, 0);
    drag(walk->overlay(id), middleOf(id), QPointF(100000, 100000));
    const PlacedItem far = *walk->item(id);
    EXPECT_DOUBLE_EQ(far.x, page.width - far.width);
    EXPECT_DOUBLE_EQ(far.y, page.height - far.height);

    // At the page's edge the handle still counts its step, even when nothing can grow.
    drag(walk->overlays()->handle(), handleCentre(), QPointF(300, 0));
    // Three steps in all: the two moves, plus a resize at the right edge that could grow nothing.
    EXPECT_EQ(walk->session().undoStack().size(), undo + 3);
    // Shrinking far past zero still leaves a positive size inside the page.
    drag(walk->overlays()->handle(), handleCentre(), QPointF(-100000, 0));
    const PlacedItem small = *walk->item(id);
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 0);
    EXPECT_LE(small.x + small.width, page.width + 1e-9);
    EXPECT_LE(small.y + small.height, page.height + 1e-9);

    // produceSignedCopy runs asynchronously, and the session's error message is printed if it
    // fails. A lastCheck count of one shows that the clamped and shrunk signature reaches the
    // saved copy.
    auto copy = walk->session().produceSignedCopy();
    testing_support::awaitFuture(copy);
    ASSERT_TRUE(copy.result().has_value())
        << walk->session().errorMessage().value_or(QString()).toStdString();
    ASSERT_TRUE(walk->session().lastCheck());
    EXPECT_EQ(walk->session().lastCheck()->items, 1);
}

TEST_F(ItemBoundsTest, AThousandItemsOnOnePageShowDragAndSave) {
    constexpr int kItems = 1000;
    const ItemKind kinds[] = {ItemKind::check, ItemKind::cross, ItemKind::signature, ItemKind::date};
    // Kinds cycle through four in turn. Items sit 25 to a row, 22 points apart from x 20, with
    // rows 18 points apart from y 40, so item 999 lands at (548, 742).
    for (int i = 0; i < kItems; ++i)
        ASSERT_TRUE(walk->session().addItem(kinds[i % 4], 20 + (i % 25) * 22.0, 40 + (i / 25) * 18.0));
    int shown = 0;
    // Each bool adds as 0 or 1, so this counts the visible overlays.
    for (ItemOverlay* overlay : walk->page()->findChildren<ItemOverlay*>()) shown += overlay->isVisible();
    EXPECT_EQ(shown, kItems);

    const std::int64_t last = walk->session().items().back().id;
    const PlacedItem before = *walk->item(last);
    drag(walk->overlay(last), middleOf(last), QPointF(-20, -20));
    EXPECT_LT(walk->item(last)->x, before.x);
    // under takes a position in page points, the same units as item coordinates, so the probe sits
    // two points inside the moved item's top left corner.
    EXPECT_EQ(walk->under(QPointF(walk->item(last)->x + 2, walk->item(last)->y + 2)).first,
              walk->overlay(last))
        << "the latest item lies above the others";

    auto copy = walk->session().produceSignedCopy();
    testing_support::awaitFuture(copy);
    ASSERT_TRUE(copy.result().has_value())
        << walk->session().errorMessage().value_or(QString()).toStdString();
    EXPECT_EQ(walk->session().lastCheck()->items, kItems);
}

}  // namespace

namespace {

// setItemText sizes the box from the measured text. The test measures at size 100 and scales by
// the item's font size, expecting the box to be 2 points wider than the text, within 2% of the
// width. For example, an advance of 1000 at size 100 with a font size of 12 draws 120 points, so
// the box should be near 122.
TEST_F(ItemBoundsTest, TypedTextFitsTheBoxItWasMeasuredFor) {
    ASSERT_TRUE(walk->session().addItem(ItemKind::text, 300, 300));
    const std::int64_t id = *walk->session().selectedItemId();
    walk->session().setItemText(id, "Flat 2, 14 Harbour Road");
    const PlacedItem& item = *walk->item(id);
    const QFontMetricsF metrics(pageTextFont(100, walk->page()->logicalDpiY()), walk->page());
    const double drawn = metrics.horizontalAdvance(QString::fromStdString(item.text)) * item.fontSize / 100;
    EXPECT_NEAR(drawn, item.width - 2, 0.02 * item.width) << "the text as drawn, in points";
}

}  // namespace
