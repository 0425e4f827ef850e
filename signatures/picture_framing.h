#pragma once

#include "signatures/rgba_image.h"

namespace quillet {

// A part of a picture in its pixels; x and y from the top-left corner.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The part of the picture inside the rectangle, which is first cut to the
// picture's bounds. A rectangle with no area inside the picture gives an
// empty picture (0 × 0), in which no ink is ever found.
Picture croppedPicture(const Picture& picture, PictureRect rect);

// The picture turned clockwise by a quarter turn per step (any count; four
// steps turn it round once).
Picture turnedPicture(const Picture& picture, int quarterTurns);

}  // namespace quillet
