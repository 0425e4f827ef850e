#pragma once

#include <cstdint>
#include <vector>

namespace quillet {

// 8-bit red, green, blue and straight (not premultiplied) alpha samples, row
// by row from the top, width × height × 4 bytes.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

// A decoded photo of a signature.
using Picture = RgbaImage;
// The ink cut out of a picture on a transparent background.
using CutOut = RgbaImage;

}  // namespace quillet
