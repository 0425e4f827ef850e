// What an item looks like on screen: the ink's path and line width, dots for
// single points, and the two marks.
#include "ui/items/item_painting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace quillet;

namespace {

// Paints onto a transparent premultiplied image of the given size, so any pixel with alpha was
// touched by the callback.
QImage painted(QSize size, const std::function<void(QPainter&)>& paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Only pixels over half opacity count as ink, so faint antialiased edges do not.
bool inked(const QImage& image, QPoint at) {
    return qAlpha(image.pixel(at)) > 128;
}

// Exact expected widths for four boxes: 150 by 60 gives 150/90, 150 by 30 gives 1, 60 by 10 gives
// 0.8, and 900 by 1000 gives 10.
TEST(ItemPaintingTest, InkLineWidthFollowsTheBoxWithAFloor) {
    struct Case {
        double width, height, expected;
    };
    for (const Case& c :
         {Case{150, 60, 150.0 / 90}, Case{150, 30, 1.0}, Case{60, 10, 0.8}, Case{900, 1000, 10}})
        EXPECT_DOUBLE_EQ(inkLineWidth(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

// Stroke points are fractions of the size. In 100 by 50, (0.5, 1) lands at (50, 50) and (1, 0) at
// (100, 0), so the first curve ends at their midpoint (75, 25). The second curve ends at (100,
// 25), midway between (100, 0) and (100, 50), and the closing line runs to (100, 50).
TEST(ItemPaintingTest, StrokesCurveThroughTheMidpointsAndEndStraight) {
    InkDrawing drawing;
    drawing.strokes = {{{0, 0}, {0.5, 1}, {1, 0}, {1, 1}}, {{0.2, 0.2}}, {}, {{0, 1}, {1, 1}}};
    const QPainterPath path = inkPath(drawing, QSizeF(100, 50));

    // First stroke: move, two curves (Qt keeps each as three elements), a
    // line; then the two-point stroke.
    ASSERT_EQ(path.elementCount(), 1 + 3 * 2 + 1 + 2);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 0));
    EXPECT_EQ(path.elementAt(1).type, QPainterPath::CurveToElement);
    const auto curveEnd = [&](int first) { return QPointF(path.elementAt(first + 2)); };
    EXPECT_EQ(curveEnd(1), QPointF(75, 25)) << "midpoint of points 1 and 2";
    EXPECT_EQ(curveEnd(4), QPointF(100, 25)) << "midpoint of points 2 and 3";
    EXPECT_EQ(path.elementAt(7).type, QPainterPath::LineToElement);
    EXPECT_EQ(QPointF(path.elementAt(7)), QPointF(100, 50));
    // The one-point and the empty stroke add nothing; two points are a line.
    EXPECT_EQ(path.elementAt(8).type, QPainterPath::MoveToElement);
    EXPECT_EQ(QPointF(path.elementAt(8)), QPointF(0, 50));
    EXPECT_EQ(path.elementAt(9).type, QPainterPath::LineToElement);
    EXPECT_EQ(QPointF(path.elementAt(9)), QPointF(100, 50));
}

// The dot sits at (20, 20) with radius 5. (16, 20) is 4 away and inked, while (20, 27) is 7 away.
// (24, 24) is about 5.7 away: inside a square of half-side 5 but outside the circle.
TEST(ItemPaintingTest, AOnePointStrokeIsARoundDotOfHalfTheLineWidth) {
    InkDrawing drawing;
    drawing.strokes = {{{0.5, 0.5}}};
    const QImage image = painted(
        QSize(40, 40), [&](QPainter& p) { paintInk(p, drawing, QSizeF(40, 40), 10, QColor(kInkColour)); });
    EXPECT_TRUE(inked(image, QPoint(20, 20)));
    EXPECT_TRUE(inked(image, QPoint(16, 20)));
    EXPECT_FALSE(inked(image, QPoint(20, 27))) << "beyond the radius of 5";
    EXPECT_FALSE(inked(image, QPoint(24, 24))) << "round, not square";
    // The mask drops the alpha byte, so only the red, green and blue bytes are compared with
    // kInkColour.
    EXPECT_EQ(QColor(image.pixel(20, 20)).rgb() & 0xFFFFFF, kInkColour);
}

// Each mark is painted in a 100-pixel square. The check inks its low corner and upper right but
// not the centre. The cross inks the centre and its lower left arm, but not the top middle.
TEST(ItemPaintingTest, MarksCrossAtTheCentreOnlyWhenTheyAreCrosses) {
    const auto mark = [](ItemKind kind) {
        return painted(QSize(100, 100), [&](QPainter& p) { paintMark(p, kind, 100, QColor(kTypedColour)); });
    };
    const QImage check = mark(ItemKind::check);
    const QImage cross = mark(ItemKind::cross);
    EXPECT_TRUE(inked(check, QPoint(40, 82))) << "the check's lowest corner";
    EXPECT_TRUE(inked(check, QPoint(88, 17)));
    EXPECT_FALSE(inked(check, QPoint(50, 50)));
    EXPECT_TRUE(inked(cross, QPoint(50, 50)));
    EXPECT_TRUE(inked(cross, QPoint(16, 84)));
    EXPECT_FALSE(inked(cross, QPoint(50, 15)));
}

}  // namespace
