/*
 * Crops and rotates RGBA pictures by copying whole 4-byte pixels, addressed through offsetOf, into
 * new buffers. Rotation repeats a single clockwise quarter turn.
 */
#include "signatures/picture_framing.h"

#include <algorithm>
#include <cstring>

namespace quillet {

namespace {

constexpr int kChannels = 4;

std::size_t offsetOf(const Picture& picture, int x, int y) {
    return (static_cast<std::size_t>(y) * picture.width + x) * kChannels;
}

// Pixel (x, y) moves to (height - 1 - y, x) in a picture with swapped sides. In a 3 × 2 picture,
// the top-left pixel lands at the top-right of the 2 × 3 result.
Picture turnedOnce(const Picture& picture) {
    Picture turned;
    turned.width = picture.height;
    turned.height = picture.width;
    turned.rgba.resize(picture.rgba.size());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&turned.rgba[offsetOf(turned, picture.height - 1 - y, x)],
                        &picture.rgba[offsetOf(picture, x, y)], kChannels);
    return turned;
}

}  // namespace

Picture croppedPicture(const Picture& picture, PictureRect rect) {
    const int left = std::clamp(rect.x, 0, picture.width);
    const int top = std::clamp(rect.y, 0, picture.height);
    // A negative width or height counts as 0, and right and bottom never fall before left and top.
    // For example, x -5 with width 20 on a 100-wide picture keeps columns 0 to 14.
    const int right = std::clamp(rect.x + std::max(rect.width, 0), left, picture.width);
    const int bottom = std::clamp(rect.y + std::max(rect.height, 0), top, picture.height);
    Picture cropped;
    // Copies one memcpy per row, because the cropped rows are not contiguous in the source.
    if (right == left || bottom == top) return cropped;
    cropped.width = right - left;
    cropped.height = bottom - top;
    cropped.rgba.resize(static_cast<std::size_t>(cropped.width) * cropped.height * kChannels);
    for (int y = 0; y < cropped.height; ++y)
        std::memcpy(&cropped.rgba[offsetOf(cropped, 0, y)], &picture.rgba[offsetOf(picture, left, top + y)],
                    static_cast<std::size_t>(cropped.width) * kChannels);
    return cropped;
}

Picture turnedPicture(const Picture& picture, int quarterTurns) {
    Picture turned = picture;
    // The count is reduced to 0..3, so -1 turns three times and 5 turns once. A count of 0 returns
    // an unchanged copy.
    for (int step = 0; step < ((quarterTurns % 4) + 4) % 4; ++step) turned = turnedOnce(turned);
    return turned;
}

}  // namespace quillet
