/*
 * Cuts a signature's ink out of a photo or scan. The paper's brightness is taken from a luminance
 * histogram and the ink threshold set a fixed step below it; every darker opaque pixel gets a
 * strength and widens a bounding box. A result whose box is too small, or whose ink covers too
 * much of the picture, is refused. The box is then shrunk, if needed, so its longer side is at
 * most kMaxCutOutSide, by averaging cells; alpha carries the ink strength and colour comes from
 * the ink pixels alone, so paper becomes transparent. extractInkAsync runs the same work on Qt's
 * pool.
 */
#include "signatures/ink_extraction.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillet {

namespace {

constexpr int kLevels = 256;
constexpr int kPaperLuminance = 255;

// Starts empty with max below min; after one pixel at column 3, row 5, width and height are both
// 1.
struct InkBox {
    int minColumn = 0;
    int maxColumn = -1;
    int minRow = 0;
    int maxRow = -1;

    bool empty() const { return maxColumn < minColumn; }
    int width() const { return maxColumn - minColumn + 1; }
    int height() const { return maxRow - minRow + 1; }

    void add(int column, int row) {
        if (empty()) {
            minColumn = maxColumn = column;
            minRow = maxRow = row;
            return;
        }
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
};

struct InkMask {
    std::vector<std::uint8_t> strength;  // one per picture pixel
    InkBox box;
    // Pixels below the threshold, compared with kMaxInkShare of the picture to refuse a page that
    // is mostly dark.
    std::size_t inkPixels = 0;
};

// Transparent pixels count as paper.
int luminance(const std::uint8_t* pixel) {
    if (pixel[3] < kMinInkAlpha) return kPaperLuminance;
    // Weights 299, 587 and 114 sum to 1000, so white gives 255 and black 0 and the result always
    // indexes the 256 levels.
    return (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) / 1000;
}

// The median brightness counted from the bright end: the first level, going
// down from white, at which at least half of the pixels have been counted.
int paperLevel(const Picture& picture, std::size_t pixelCount) {
    std::array<std::size_t, kLevels> histogram{};
    for (std::size_t i = 0; i < pixelCount; ++i) ++histogram[luminance(&picture.rgba[i * 4])];
    std::size_t counted = 0;
    // Level 0 is never reached in the loop and is the answer when half the pixels are not counted
    // by level 1. Example: 100 pixels, 60 at 250 and 40 at 20; counting down reaches 60 at level
    // 250, 120 ≥ 100, so the paper is 250.
    for (int level = kLevels - 1; level > 0; --level) {
        counted += histogram[level];
        if (2 * counted >= pixelCount) return level;
    }
    return 0;
}

std::uint8_t inkStrength(int threshold, int luminance) {
    // Strength grows linearly with the distance below the threshold, before the gain from 0 at the
    // threshold to 255 at black, then clamped. Threshold 200, luminance 100 gives 127.5 times the
    // gain. The threshold has to be positive, which extractInkAt checks.
    const double strength = (threshold - luminance) * 255.0 / threshold * kInkStrengthGain;
    return static_cast<std::uint8_t>(std::round(std::clamp(strength, 0.0, 255.0)));
}

InkMask inkMask(const Picture& picture, int threshold) {
    InkMask mask;
    mask.strength.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    std::size_t i = 0;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column, ++i) {
            const std::uint8_t* pixel = &picture.rgba[i * 4];
            // Pixels below kMinInkAlpha are never ink, whatever their colour.
            if (pixel[3] < kMinInkAlpha) continue;
            const int level = luminance(pixel);
            // A pixel exactly at the threshold counts as paper.
            if (level >= threshold) continue;
            mask.strength[i] = inkStrength(threshold, level);
            mask.box.add(column, row);
            ++mask.inkPixels;
        }
    }
    return mask;
}

// The picture pixels [first, last] that output pixel `index` averages over,
// cut off at the box's far edge.
struct Span {
    int first;
    int last;
};

Span sourceSpan(int index, double scale, int boxStart, int boxEnd) {
    // With scale 0.5, output index 3 covers offsets 6 to 7 from boxStart; with scale 1 each index
    // covers only its own pixel.
    const int first = boxStart + static_cast<int>(std::floor(index / scale));
    const int last = boxStart + static_cast<int>(std::ceil((index + 1) / scale)) - 1;
    // Keeps the last cell inside the box when rounding makes the output side cover more than the
    // box.
    return {std::min(first, boxEnd), std::min(last, boxEnd)};
}

// Ink colour weighted by ink strength; alpha the mean strength over the cell.
void averageCell(const Picture& picture, const InkMask& mask, Span columns, Span rows, std::uint8_t* out) {
    std::uint64_t total = 0;
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> weighted{};
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = columns.first; column <= columns.last; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * picture.width + column;
            const std::uint64_t strength = mask.strength[i];
            // Paper pixels count too, so alpha is the mean over the whole cell: half ink at
            // strength 200, half paper, gives 100.
            ++count;
            if (strength == 0) continue;
            total += strength;
            for (std::size_t channel = 0; channel < weighted.size(); ++channel)
                weighted[channel] += picture.rgba[i * 4 + channel] * strength;
        }
    }
    // The output was filled with zeros, so a cell with no ink is left fully transparent.
    if (total == 0) return;  // stays transparent black
    for (std::size_t channel = 0; channel < weighted.size(); ++channel)
        out[channel] = static_cast<std::uint8_t>(weighted[channel] / total);
    out[3] = static_cast<std::uint8_t>(total / count);
}

int outputSide(int boxSide, double scale) {
    // Never below 1, so even a heavily reduced thin box keeps one pixel on each side.
    return std::max(1, static_cast<int>(std::round(boxSide * scale)));
}

CutOut cutOut(const Picture& picture, const InkMask& mask) {
    const InkBox& box = mask.box;
    // Never enlarges: a box whose longer side is twice kMaxCutOutSide is halved on both sides, a
    // smaller box keeps scale 1.
    const double scale =
        std::min(static_cast<double>(kMaxCutOutSide) / std::max(box.width(), box.height()), 1.0);
    CutOut cut;
    cut.width = outputSide(box.width(), scale);
    cut.height = outputSide(box.height(), scale);
    cut.rgba.assign(static_cast<std::size_t>(cut.width) * cut.height * 4, 0);
    std::uint8_t* out = cut.rgba.data();
    for (int row = 0; row < cut.height; ++row) {
        const Span rows = sourceSpan(row, scale, box.minRow, box.maxRow);
        for (int column = 0; column < cut.width; ++column, out += 4)
            averageCell(picture, mask, sourceSpan(column, scale, box.minColumn, box.maxColumn), rows, out);
    }
    return cut;
}

bool isSignatureSized(const InkBox& box) {
    if (box.empty()) return false;
    // The area uses max minus min, not pixel counts, so ink on a single row or column has area 0.
    const long long area = static_cast<long long>(box.maxColumn - box.minColumn) * (box.maxRow - box.minRow);
    return area >= kMinInkBoxArea;
}

bool isWhole(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t pixelCount =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // Every index into rgba below relies on at least width × height × 4 bytes; the product is
    // taken in size_t so large sides do not overflow int.
    return pixelCount <= picture.rgba.size() / 4;
}

}  // namespace

int automaticInkThreshold(const Picture& picture) {
    // A picture that is not whole still gets a threshold, but extractInkAt gives nothing for it.
    if (!isWhole(picture)) return kMinInkThreshold;
    const std::size_t pixelCount = static_cast<std::size_t>(picture.width) * picture.height;
    return std::max(paperLevel(picture, pixelCount) - kInkDarknessBelowPaper, kMinInkThreshold);
}

std::optional<CutOut> extractInkAt(const Picture& picture, int threshold) {
    if (!isWhole(picture) || threshold <= 0) return std::nullopt;
    // Zero or negative thresholds are refused above, before inkStrength would divide by them;
    // larger ones are capped at kMaxInkThreshold.
    const InkMask mask = inkMask(picture, std::min(threshold, kMaxInkThreshold));
    const auto pixelCount = static_cast<double>(picture.width) * picture.height;
    if (!isSignatureSized(mask.box) || static_cast<double>(mask.inkPixels) > kMaxInkShare * pixelCount)
        return std::nullopt;
    return cutOut(picture, mask);
}

std::optional<CutOut> extractInk(const Picture& picture) {
    return extractInkAt(picture, automaticInkThreshold(picture));
}

QFuture<std::optional<CutOut>> extractInkAsync(Picture picture) {
    // The task owns the picture, moved in, so the caller need not keep its copy alive.
    return QtConcurrent::run([picture = std::move(picture)] { return extractInk(picture); });
}

}  // namespace quillet
