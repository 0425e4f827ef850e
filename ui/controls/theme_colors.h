#pragma once

#include <QColor>
#include <QString>

#include "ui/controls/status_colors.h"

namespace quillet {

// The colours of one scheme, derived from its seed colour.
struct ThemeColors {
    bool dark = false;
    QColor seed;
    QColor primary;
    QColor onPrimary;
    QColor background;
    QColor surface;
    QColor surfaceTint;  // tinted bars and hover fills
    QColor text;
    QColor softText;
    QColor outline;
    StatusColors status;

    static ThemeColors light();
    static ThemeColors dark_();
    static ThemeColors forDark(bool dark) { return dark ? dark_() : light(); }
};

// The colour with the given opacity, 0..1.
QColor withOpacity(QColor color, double opacity);

// The colour as a style sheet names it, alpha included: "rgba(r,g,b,a)".
QString cssColor(const QColor& color);

// How strongly a disabled control's text and icons show.
inline constexpr double kDisabledOpacity = 0.38;

}  // namespace quillet
