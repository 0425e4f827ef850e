#pragma once

#include <QSize>
#include <QSizeF>
#include <array>
#include <optional>

#include "pdf/read/page_tree.h"

namespace quillet {

// The zoom levels of the page view, smallest first.
inline constexpr std::array<double, 4> kZoomLevels{1.0, 1.5, 2.0, 3.0};
// Space around the page box on every side, in logical pixels.
constexpr double kPageMargin = 12.0;
// The page never shrinks below this many logical pixels per point.
constexpr double kMinFitScale = 0.05;
// A rendering is kept while the scale moved by at most this fraction.
constexpr double kRerenderTolerance = 0.05;
// Renderings use at most this many device pixels per logical pixel...
constexpr double kMaxRenderPixelRatio = 2.0;
// ...and at most this many pixels on their longer side.
constexpr int kMaxRenderPixels = 3000;

// Logical pixels per point that fit the whole page into the area, margins kept.
double fitScale(QSizeF area, PageSize page);

// The next level up or down, nothing at the ends.
std::optional<double> zoomAbove(double zoom);
std::optional<double> zoomBelow(double zoom);

// Whether a page view rendered at renderedScale (0 = never) must render
// again for scale.
bool needsRendering(double renderedScale, double scale);

// The pixel size to ask the engine for.
QSize renderPixelSize(PageSize page, double scale, double devicePixelRatio);

}  // namespace quillet
