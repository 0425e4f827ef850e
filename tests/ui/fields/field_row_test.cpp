// One row of the fields card drawn on its own: where its icon sits and in
// which colour.
#include "ui/fields/field_row.h"

#include <gtest/gtest.h>

#include <QImage>

#include "ui/fields/field_kind_icon.h"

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

// Pixels of the colour inside the icon's frame (the middle third of the icon box).
int inkInsideIcon(const QImage& image, const QColor& color, double scale) {
    const QRect icon(qRound(8 * scale), (image.height() - qRound(kFieldIconSide * scale)) / 2,
                     qRound(kFieldIconSide * scale), qRound(kFieldIconSide * scale));
    const QRect inside =
        icon.adjusted(icon.width() / 3, icon.height() / 3, -icon.width() / 3, -icon.height() / 3);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                    std::abs(pixel.blue() - color.blue()) <
                60)
                ++ink;
        }
    return ink;
}

// The icon and the second line follow the value: a tick only in a ticked box,
// the dot only in a radio group with a button on, and the option's name
// where the document stores its state.
TEST(FieldRowTest, IconAndSecondLineAgreeWithTheValue) {
    const ThemeColors colors = ThemeColors::light();
    FormField box;
    box.fullName = "agree";
    box.kind = FieldKind::checkbox;
    box.options = {"Yes"};
    FormField gender;
    gender.fullName = "gender";
    gender.kind = FieldKind::radio;
    gender.options = {"Man", "Woman"};
    gender.optionStates = {"0", "1"};
    const struct {
        const FormField* field;
        std::string value;
        bool chosen;
        QString detail;
    } cases[] = {
        {&box, "Yes", true, QStringLiteral("Ticked")},   {&box, "Off", false, QStringLiteral("Not ticked")},
        {&box, "", false, QStringLiteral("Not ticked")}, {&gender, "1", true, QStringLiteral("Woman")},
        {&gender, "Man", true, QStringLiteral("Man")},   {&gender, "Off", false, QStringLiteral("Empty")},
        {&gender, "", false, QStringLiteral("Empty")},
    };
    for (const auto& c : cases) {
        FieldRow row(colors);
        row.resize(300, row.sizeHint().height());
        // Not answered, so the icon is drawn in the text colour.
        row.setState(*c.field, c.value, false);
        EXPECT_EQ(row.chosen(), c.chosen) << c.field->fullName << " " << c.value;
        EXPECT_EQ(row.accessibleDescription(), c.detail) << c.field->fullName << " " << c.value;
        const QImage image = row.grab().toImage();
        const int ink = inkInsideIcon(image, colors.text, image.width() / 300.0);
        if (c.chosen)
            EXPECT_GT(ink, 0) << c.field->fullName << " " << c.value << ": the icon shows it on";
        else
            EXPECT_EQ(ink, 0) << c.field->fullName << " " << c.value << ": the icon shows it off";
    }
}

}  // namespace
