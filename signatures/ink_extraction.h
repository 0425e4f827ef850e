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
// Thresholds run from 0 (no pixel is ink) to 256 (every pixel is).
constexpr int kMaxInkThreshold = 256;
// Ink over more of the picture than this share is the page, not a signature.
constexpr double kMaxInkShare = 0.9;

// Finds the ink in a photo of paper and cuts it out: ink colour weighted
// towards the darkest pixels, alpha the average ink strength, transparent
// paper. Nothing when no ink stands out from the paper, or too little.
std::optional<CutOut> extractInk(const Picture& picture);

// The threshold extractInk takes for the picture: a pixel darker than it
// is ink. kInkDarknessBelowPaper below the paper's level, at least
// kMinInkThreshold.
int automaticInkThreshold(const Picture& picture);

// extractInk with the threshold the user chose. Nothing as well when ink
// covers more than kMaxInkShare of the picture.
std::optional<CutOut> extractInkAt(const Picture& picture, int threshold);

// extractInk on a worker of the global thread pool, on the given copy.
QFuture<std::optional<CutOut>> extractInkAsync(Picture picture);

}  // namespace quillet
