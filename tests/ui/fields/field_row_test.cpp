// One row of the fields card drawn on its own: where its icon sits and in
// which colour.
#include "ui/fields/field_row.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace quillet;

namespace {

// The leftmost and rightmost columns holding the colour, or (-1, -1).
std::pair<int, int> columnsOf(const QImage& image, const QColor& color) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                    std::abs(pixel.blue() - color.blue()) >
                30)
                continue;
            if (first < 0 || x < first) first = x;
            last = std::max(last, x);
        }
    return {first, last};
}

TEST(FieldRowTest, AnsweredIconTakesTheSuccessColourAtTheStartEdge) {
    const ThemeColors colors = ThemeColors::light();
    FormField field;
    field.fullName = "terms.accept_terms";
    field.kind = FieldKind::checkbox;
    const struct {
        Qt::LayoutDirection direction;
        bool answered;
        bool iconOnTheLeft;
    } cases[] = {
        {Qt::LeftToRight, true, true},
        {Qt::RightToLeft, true, false},
        {Qt::LeftToRight, false, true},
    };
    for (const auto& c : cases) {
        FieldRow row(colors);
        row.setLayoutDirection(c.direction);
        row.resize(300, row.sizeHint().height());
        row.setState(field, c.answered ? "Yes" : "", c.answered);
        EXPECT_EQ(row.accessibleName(), QStringLiteral("Accept terms"));
        EXPECT_EQ(row.accessibleDescription(),
                  c.answered ? QStringLiteral("Ticked") : QStringLiteral("Not ticked"));
        const QImage image = row.grab().toImage();
        const auto [first, last] = columnsOf(image, colors.status.success);
        if (!c.answered) {
            EXPECT_EQ(first, -1) << "no success colour on a field without an answer";
            continue;
        }
        ASSERT_GE(first, 0) << c.direction;
        const double scale = image.width() / 300.0;
        if (c.iconOnTheLeft)
            EXPECT_LT(last, 40 * scale);
        else
            EXPECT_GT(first, 260 * scale);
    }
}

}  // namespace
