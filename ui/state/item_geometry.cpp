/*
 * Sizes and places items' boxes in page points: starting boxes for new drawings and pictures
 * within the page's shares, positions clamped inside the page, and resizes that either keep a
 * box's aspect or, for text, scale the font and take the box from the TextMeasure callback.
 * Neither resize changes an item's x or y.
 */
#include "ui/state/item_geometry.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

double sensibleAspect(double aspect) {
    // A drawing always has a box; a broken aspect would give an endless one.
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1;
}

double clampedFontSize(double size) {
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

bool passesPageEdge(const PlacedItem& item, PageSize page) {
    return item.x + item.width > page.width || item.y + item.height > page.height;
}

}  // namespace

TextBoxSize drawingBoxSize(double preferredWidth, double aspect, PageSize page) {
    aspect = sensibleAspect(aspect);
    TextBoxSize box;
    // Example on a 600 × 800 page: a preferred 150 stays, since the share allows 360; aspect 0.5
    // then gives height 300, over the cap of 240, so the box becomes 120 × 240.
    box.width = std::min(preferredWidth, kMaxNewItemWidthShare * page.width);
    box.height = box.width / aspect;
    const double maxHeight = kMaxNewDrawingHeightShare * page.height;
    if (box.height > maxHeight) {
        box.height = maxHeight;
        box.width = box.height * aspect;
    }
    return box;
}

TextBoxSize pictureBoxSize(double pixelWidth, double pixelHeight, PageSize page) {
    const double width = std::min(kPictureWidth, kMaxNewItemWidthShare * page.width);
    return {width, width * pixelHeight / pixelWidth};
}

double clampedOnPage(double position, double extent, double pageExtent) {
    // The max with 0 keeps std::clamp's upper bound from falling below its lower one; a box larger
    // than the page is put at 0.
    return std::clamp(position, 0.0, std::max(0.0, pageExtent - extent));
}

void keepOnPage(PlacedItem& item, PageSize page) {
    item.x = clampedOnPage(item.x, item.width, page.width);
    item.y = clampedOnPage(item.y, item.height, page.height);
}

void resizeKeepingAspect(PlacedItem& item, double requestedWidth, PageSize page) {
    const double room = page.width - item.x;
    if (room < kMinResizedWidth) return;
    const double ratio = item.width / item.height;
    double width = std::clamp(requestedWidth, kMinResizedWidth, room);
    double height = width / ratio;
    if (item.y + height > page.height) {
        height = page.height - item.y;
        width = ratio * height;
    }
    item.width = width;
    item.height = height;
}

void remeasure(PlacedItem& item, const TextMeasure& measure) {
    const TextBoxSize box = measure(item.text, item.fontSize);
    item.width = box.width;
    item.height = box.height;
}

void resizeByFontSize(PlacedItem& item, double requestedWidth, PageSize page, const TextMeasure& measure) {
    // Example: a width of 100 asked to become 300 gives factor 3, so a 12-point font becomes 36;
    // asking for 1000 stops at factor 5.
    const double factor = std::clamp(requestedWidth / item.width, kMinTextResizeFactor, kMaxTextResizeFactor);
    item.fontSize = clampedFontSize(item.fontSize * factor);
    remeasure(item, measure);
    for (int step = 0; step < kMaxFitSteps && passesPageEdge(item, page) && item.fontSize > kMinFontSize;
         ++step) {
        // The smaller room-to-box ratio of the two axes; example: 200 left for a 250-wide box
        // gives 0.8, so 30 points becomes 24. The loop also ends after kMaxFitSteps steps even if
        // the box still passes the edge.
        const double fit = std::min((page.width - item.x) / item.width, (page.height - item.y) / item.height);
        item.fontSize = clampedFontSize(item.fontSize * fit);
        remeasure(item, measure);
    }
}

}  // namespace quillet
