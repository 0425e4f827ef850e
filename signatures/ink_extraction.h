#pragma once

#include <QFuture>
#include <optional>

#include "signatures/rgba_image.h"

namespace quillet {

// Ink is what is clearly darker than the paper: this many luminance levels
// below it, and never above kMinInkThreshold levels (a dark photo).
constexpr int kInkDarknessBelowPaper = 60;
constexpr int kMinInkThreshold = 40;
// Pixels more transparent than this are paper.
constexpr int kMinInkAlpha = 128;
// Strengthens faint ink so a pen line comes out solid.
constexpr double kInkStrengthGain = 1.6;
// A bounding box whose width × height (both counted between the outermost
// ink pixels) is below this is a speck or a straight line, no signature.
constexpr long long kMinInkBoxArea = 16;
// Cut-outs are scaled down to this on their longer side, never enlarged.
constexpr int kMaxCutOutSide = 800;

// Finds the ink in a photo of paper and cuts it out: ink colour weighted
// towards the darkest pixels, alpha the average ink strength, transparent
// paper. Nothing when no ink stands out from the paper, or too little.
std::optional<CutOut> extractInk(const Picture& picture);

// extractInk on a worker of the global thread pool, on the given copy.
QFuture<std::optional<CutOut>> extractInkAsync(Picture picture);

}  // namespace quillet
