#include "cli/render_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/engine_types.h"

namespace quillet {

namespace {

// Close enough to the largest scale, short enough to type.
constexpr int kSignificantDigits = 3;
// Above this many units the count of them is no longer exact in a double.
constexpr double kMostExactUnits = 9007199254740992.0;  // 2^53

// units × 10^-decimals as a plain decimal without trailing zeros.
std::string decimal(uint64_t units, int decimals) {
    const auto fraction = static_cast<size_t>(decimals);
    std::string digits = std::to_string(units);
    if (digits.size() <= fraction) digits = std::string(fraction + 1 - digits.size(), '0') + digits;
    const std::string whole = digits.substr(0, digits.size() - fraction);
    std::string part = digits.substr(digits.size() - fraction);
    while (!part.empty() && part.back() == '0') part.pop_back();
    return part.empty() ? whole : whole + "." + part;
}

bool fits(const PageSize& page, const std::string& scaleText) {
    double scale = 0;
    const auto [end, error] = std::from_chars(scaleText.data(), scaleText.data() + scaleText.size(), scale);
    if (error != std::errc() || end != scaleText.data() + scaleText.size() || !(scale > 0)) return false;
    return pixelsAtScale(page.width, scale) && pixelsAtScale(page.height, scale);
}

}  // namespace

std::optional<int> pixelsAtScale(double points, double scale) {
    const double rounded = std::max(1.0, std::round(points * scale));
    if (!(rounded <= kMaxRenderSide)) return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<std::string> largestScaleThatFits(const PageSize& page) {
    const double longest = std::max(page.width, page.height);
    if (!std::isfinite(longest) || !(longest > 0)) return std::nullopt;
    const double best = kMaxRenderSide / longest;
    const int decimals = std::max(0, kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(best))));
    const double units = std::floor(best * std::pow(10.0, decimals));
    if (!(units < kMostExactUnits)) return std::nullopt;
    // The decimal just above the best scale rounds either way once read
    // back; those below it are tried until one fits.
    for (auto candidate = static_cast<uint64_t>(units) + 1; candidate > 0; --candidate) {
        std::string text = decimal(candidate, decimals);
        if (fits(page, text)) return text;
    }
    return std::nullopt;
}

}  // namespace quillet
