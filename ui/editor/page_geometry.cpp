/*
 * Plain arithmetic for the page view: the scale that fits a page in an area, steps through
 * kZoomLevels, whether a rendering is still close enough, and how many pixels to render.
 */
#include "ui/editor/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace quillet {

double fitScale(QSizeF area, PageSize page) {
    // A page with no width or height gets the minimum scale rather than a division by zero.
    if (page.width <= 0 || page.height <= 0) return kMinFitScale;
    // Example: an 800×600 area and a 612×792 page give min(776/612, 576/792), which is about
    // 0.727, so the height decides.
    const double fit = std::min((area.width() - 2 * kPageMargin) / page.width,
                                (area.height() - 2 * kPageMargin) / page.height);
    return std::max(fit, kMinFitScale);
}

std::optional<double> zoomAbove(double zoom) {
    // Strictly above: 1.2 steps to 1.5, while 3.0 has nothing above it.
    for (double level : kZoomLevels)
        if (level > zoom) return level;
    return std::nullopt;
}

std::optional<double> zoomBelow(double zoom) {
    for (auto level = kZoomLevels.rbegin(); level != kZoomLevels.rend(); ++level)
        if (*level < zoom) return *level;
    return std::nullopt;
}

bool needsRendering(double renderedScale, double scale) {
    if (renderedScale == 0) return true;
    // The change is taken relative to the new scale. Rendered at 1.0 and wanted at 1.04, the
    // change is about 0.038, so the rendering is kept.
    return std::abs(renderedScale - scale) / scale > kRerenderTolerance;
}

QSize renderPixelSize(PageSize page, double scale, double devicePixelRatio) {
    const double ratio = std::min(devicePixelRatio, kMaxRenderPixelRatio);
    double width = page.width * scale * ratio;
    double height = page.height * scale * ratio;
    const double longer = std::max(width, height);
    // Example: a 612×792 page at scale 2 on a ratio-3 screen (capped to 2) is 2448×3168. It
    // shrinks by 3000/3168 to 2318×3000.
    if (longer > kMaxRenderPixels) {
        const double shrink = kMaxRenderPixels / longer;
        width *= shrink;
        height *= shrink;
    }
    // Each side is at least one pixel, even for a tiny or empty page.
    return QSize(std::max(1, static_cast<int>(std::lround(width))),
                 std::max(1, static_cast<int>(std::lround(height))));
}

}  // namespace quillet
