#pragma once

#include <functional>

#include "fonts/text_measure.h"
#include "pdf/read/page_tree.h"
#include "pdf/write/placed_item.h"

namespace quillet {

// Sizes of new items, in points.
constexpr double kNewItemSide = 10;
constexpr double kSignatureWidth = 150;
constexpr double kInitialsWidth = 60;
constexpr double kPictureWidth = 150;
// A new drawing or picture takes at most this share of the page's width,
// and a drawing at most this share of its height.
constexpr double kMaxNewItemWidthShare = 0.6;
constexpr double kMaxNewDrawingHeightShare = 0.3;

constexpr double kMinFontSize = 6;
constexpr double kMaxFontSize = 72;
// One resize step scales a text's font by no less and no more than this.
constexpr double kMinTextResizeFactor = 0.2;
constexpr double kMaxTextResizeFactor = 5.0;
// A text's box has a margin that does not scale with the font, so one
// shrink step leaves it slightly past the edge; a few more make it fit.
constexpr int kMaxFitSteps = 10;
// Narrowest box a drawing, picture or mark can be resized to.
constexpr double kMinResizedWidth = 8;

// The starting box of a drawn signature (preferred width kSignatureWidth) or
// initials (kInitialsWidth): as wide as preferred but within the page's
// width share, as high as the drawing's aspect gives, and when that is too
// high, capped in height with the width following the aspect.
TextBoxSize drawingBoxSize(double preferredWidth, double aspect, PageSize page);

// The starting box of a picture: kPictureWidth within the page's width share,
// the height following the pixels' proportions.
TextBoxSize pictureBoxSize(double pixelWidth, double pixelHeight, PageSize page);

// A box's position along one axis kept inside the page: from 0 to
// max(0, pageExtent − extent).
double clampedOnPage(double position, double extent, double pageExtent);

// Puts the item's box inside the page without changing its size.
void keepOnPage(PlacedItem& item, PageSize page);

// Drawings, pictures and marks: a new width between kMinResizedWidth and
// what is left of the page to the right, the aspect kept, the height capped
// by what is left below. The position stays; an item too close to the right
// edge for the smallest width does not change.
void resizeKeepingAspect(PlacedItem& item, double requestedWidth, PageSize page);

// The box of a text at a font size.
using TextMeasure = std::function<TextBoxSize(const std::string& text, double fontSize)>;

// Text and date items scale their font instead of their box: the font
// follows the requested width (one step within the resize factors, the size
// within kMinFontSize to kMaxFontSize), then, when the box passes the right
// or bottom edge, shrinks in proportion to the room left until it fits,
// never below kMinFontSize. The position stays.
void resizeByFontSize(PlacedItem& item, double requestedWidth, PageSize page, const TextMeasure& measure);

// Sets the item's box to its measured text.
void remeasure(PlacedItem& item, const TextMeasure& measure);

}  // namespace quillet
