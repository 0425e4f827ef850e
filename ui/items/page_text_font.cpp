/*
 * Makes the font for text on the page at a size in logical pixels, converted to points.
 */
#include "ui/items/page_text_font.h"

#include <algorithm>

namespace quillet {

namespace {
constexpr double kPointsPerInch = 72;
// Qt refuses point sizes of zero or below.
constexpr double kSmallestPointSize = 0.01;
}  // namespace

QFont pageTextFont(double pixels, int dpi, bool bold) {
    QFont font(QString::fromLatin1(kPageTextFamily));
    // 24 pixels at 96 dpi give 18 points; a dpi below 1 counts as 1.
    font.setPointSizeF(std::max(pixels * kPointsPerInch / std::max(dpi, 1), kSmallestPointSize));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setBold(bold);
    return font;
}

}  // namespace quillet
