#include "engine/scaled_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quillet {

namespace {

// Blending weights in fixed point: a weight of kWeightOne takes the whole.
constexpr int kWeightBits = 8;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kProductBits = 2 * kWeightBits;
constexpr int kProductHalf = 1 << (kProductBits - 1);

// One position of the enlarged drawing along a side: the two source
// positions around it and the weight of the second.
struct Sample {
    size_t before = 0;
    size_t after = 0;
    int weight = 0;
};

// Where each of `to` positions falls among `from` ones, the centres of the
// first and last pixels aligned with the source's.
std::vector<Sample> samples(int from, int to) {
    std::vector<Sample> result(static_cast<size_t>(to));
    const double last = from - 1;
    for (int index = 0; index < to; ++index) {
        const double at = std::clamp((index + 0.5) * from / to - 0.5, 0.0, last);
        const auto before = static_cast<size_t>(at);
        result[static_cast<size_t>(index)] = {
            before, std::min(before + 1, static_cast<size_t>(last)),
            static_cast<int>(std::lround((at - double(before)) * kWeightOne))};
    }
    return result;
}

uint8_t blended(int topLeft, int topRight, int bottomLeft, int bottomRight, int across, int down) {
    const int top = topLeft * (kWeightOne - across) + topRight * across;
    const int bottom = bottomLeft * (kWeightOne - across) + bottomRight * across;
    return static_cast<uint8_t>((top * (kWeightOne - down) + bottom * down + kProductHalf) >> kProductBits);
}

}  // namespace

BgraPixels scaledUp(const BgraPixels& source, int width, int height) {
    constexpr size_t kChannels = kBytesPerDrawnPixel;
    BgraPixels scaled{width, height, std::vector<uint8_t>(kChannels * size_t(width) * size_t(height)),
                      source.rough};
    const std::vector<Sample> columns = samples(source.width, width);
    const size_t sourceRow = kChannels * size_t(source.width);
    uint8_t* out = scaled.bytes.data();
    for (const Sample& row : samples(source.height, height)) {
        const uint8_t* above = source.bytes.data() + row.before * sourceRow;
        const uint8_t* below = source.bytes.data() + row.after * sourceRow;
        for (const Sample& column : columns) {
            const size_t left = column.before * kChannels;
            const size_t right = column.after * kChannels;
            for (size_t channel = 0; channel < kChannels; ++channel)
                *out++ = blended(above[left + channel], above[right + channel], below[left + channel],
                                 below[right + channel], column.weight, row.weight);
        }
    }
    return scaled;
}

}  // namespace quillet
