// The column of page thumbnails: only what is in view is drawn, drawings of
// rows scrolled away are dropped, a long document keeps few pictures, and a
// click or the keys go to a page while the column follows the page shown.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "items/items_walk.h"
#include "session/session_fixtures.h"
#include "ui/editor/page_thumbnails.h"
#include "ui/editor/thumbnail_model.h"

using namespace quillet;
using testing_support::ItemsWalk;
using testing_support::waitUntil;

namespace {

// Far more pages than one view of the column holds, so both scrolling and the cap on kept pictures
// come into play.
constexpr int kPages = 80;

class PageThumbnailsWalkTest : public testing::Test {
public:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        walk = std::make_unique<ItemsWalk>();
        ASSERT_TRUE(walk->open(testing_support::manyPages(kPages)));
        ASSERT_TRUE(column() && column()->isVisible());
        // Tests start only once no drawing is running and at least one picture exists, so the
        // counts below are not taken mid-drawing.
        ASSERT_TRUE(waitUntil([&] { return settled() && model()->drawnCount() > 0; }));
    }

    EditingSession& session() const { return walk->session(); }
    PageThumbnails* column() const { return walk->editor()->thumbnails(); }
    ThumbnailModel* model() const { return column()->thumbnails(); }
    bool settled() const { return model()->runningCount() == 0; }
    // A row counts as drawn when its DecorationRole data is a valid variant.
    bool drawn(int row) const { return model()->data(model()->index(row), Qt::DecorationRole).isValid(); }
    // Every row in view has its picture, and no drawing is under way.
    bool viewDrawn() const {
        const auto [first, last] = column()->rowsInView();
        // A negative first row means no row is in view, which never counts as drawn.
        if (first < 0 || !settled()) return false;
        for (int row = first; row <= last; ++row)
            if (!drawn(row)) return false;
        return true;
    }

    std::unique_ptr<ItemsWalk> walk;
};

TEST_F(PageThumbnailsWalkTest, OnlyTheRowsInViewAreDrawnAndAFewAreKeptOnALongDocument) {
    ASSERT_TRUE(waitUntil([&] { return viewDrawn(); }));
    const auto [first, last] = column()->rowsInView();
    EXPECT_EQ(first, 0);
    EXPECT_LT(last, kPages / 4) << "a column shows a few pages";
    // Exactly the rows in view are drawn: if rows 0 to 6 are in view, the count must be 7.
    EXPECT_EQ(model()->drawnCount(), static_cast<std::size_t>(last - first + 1)) << "nothing out of view";
    const QImage picture = model()->data(model()->index(0), Qt::DecorationRole).value<QImage>();
    // Dividing the image size by its device pixel ratio gives the size in logical units, which
    // must match the model's own picture size for row 0.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), model()->pictureSize(0));

    // Down the whole column a view at a time, then back to the top.
    QScrollBar* bar = column()->verticalScrollBar();
    // Stepping one page past the maximum makes the last setValue land on the bottom, because
    // QScrollBar clamps it. With maximum 1000 and page step 300, the values are 0, 300, 600, 900
    // and 1200, which becomes 1000.
    for (int value = 0; value <= bar->maximum() + bar->pageStep(); value += bar->pageStep()) {
        bar->setValue(value);
        ASSERT_TRUE(waitUntil([&] { return viewDrawn(); })) << value;
        EXPECT_LE(model()->drawnCount(), kThumbnailsKept);
    }
    // At the bottom the last row is drawn and row 0, the farthest from view, has been dropped;
    // back at the top the reverse holds.
    EXPECT_TRUE(drawn(kPages - 1));
    EXPECT_FALSE(drawn(0)) << "the farthest pictures went first";
    bar->setValue(0);
    ASSERT_TRUE(waitUntil([&] { return viewDrawn(); }));
    EXPECT_FALSE(drawn(kPages - 1));
}

TEST_F(PageThumbnailsWalkTest, DrawingsOfRowsScrolledAwayAreDroppedEvenWhenTheyFinish) {
    // A model on its own, outside the column, so only the draw calls below decide what runs; each
    // row's label is its page number.
    ThumbnailModel alone([](int page) { return QString::number(page); });
    alone.setDocument(session().document());
    // Rows 0 to 3 inclusive start four drawings. Asking for rows 50 and 51 stops those four and
    // leaves two running.
    alone.draw(0, 3, 1.0);
    EXPECT_EQ(alone.runningCount(), 4u);
    alone.draw(50, 51, 1.0);
    EXPECT_EQ(alone.runningCount(), 2u) << "the four before stop";
    ASSERT_TRUE(waitUntil([&] { return alone.runningCount() == 0; }));
    EXPECT_EQ(alone.drawnCount(), 2u);
    for (int row : {0, 1, 2, 3}) EXPECT_FALSE(alone.data(alone.index(row), Qt::DecorationRole).isValid());
    EXPECT_TRUE(alone.data(alone.index(50), Qt::DecorationRole).isValid());

    // A drawing is left running when the document is taken away. The rows and the running count go
    // to zero at once, and processEvents gives any late result the chance to arrive and be
    // dropped.
    alone.draw(60, 60, 1.0);
    alone.setDocument(nullptr);
    EXPECT_EQ(alone.rowCount(), 0);
    EXPECT_EQ(alone.runningCount(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(alone.drawnCount(), 0u) << "a late picture of the document before is dropped";
}

TEST_F(PageThumbnailsWalkTest, AClickOrTheKeysGoToAPageAndTheColumnFollowsThePageShown) {
    const QRect third = column()->visualRect(model()->index(2));
    // A click at the centre of row 2's rectangle goes to page 2.
    QTest::mouseClick(column()->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    EXPECT_EQ(session().currentPage(), 2);

    column()->setFocus();
    struct Press {
        Qt::Key key;
        int page;
    };
    // From page 2: Down to 3, Up to 2, End to the last page, Home to the first.
    for (const Press& p : {Press{Qt::Key_Down, 3}, Press{Qt::Key_Up, 2}, Press{Qt::Key_End, kPages - 1},
                           Press{Qt::Key_Home, 0}}) {
        QTest::keyClick(column(), p.key);
        EXPECT_EQ(session().currentPage(), p.page) << QKeySequence(p.key).toString().toStdString();
    }

    // Changing the page from the session side makes the column's current row follow, scroll into
    // view and be drawn.
    session().goToPage(40);
    EXPECT_EQ(column()->currentIndex().row(), 40);
    ASSERT_TRUE(waitUntil([&] { return viewDrawn(); }));
    const auto [first, last] = column()->rowsInView();
    EXPECT_TRUE(first <= 40 && 40 <= last) << first << ".." << last;
    EXPECT_TRUE(drawn(40));

    // Opening the Sample document, which has two pages once loaded, hides the column.
    QTest::mouseClick(walk->harness.find<QAbstractButton>(QStringLiteral("Sample")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !session().busy() && session().pageCount() == 2; }));
    EXPECT_FALSE(column()->isVisible()) << "two pages are within reach of the arrows";
}

}  // namespace
