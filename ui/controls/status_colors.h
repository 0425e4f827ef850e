#pragma once

#include <QColor>

namespace quillet {

// The colours of outcomes: answered fields and feature icons, error banners,
// information banners. The light values also serve a theme without its own.
struct StatusColors {
    QColor success;
    QColor error;
    QColor warning;

    static StatusColors light();
    static StatusColors dark();
};

}  // namespace quillet
