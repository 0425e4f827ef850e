/*
 * Reads a form field's font size and fill colour from its default appearance text. firstMatch
 * finds the first run of unsigned numbers followed by a given operator, parseUnsigned reads each
 * number, and colourComponent scales a 0-to-1 component to a byte: "/Helv 12 Tf 0 0 1 rg" gives
 * size 12 and colour 0x0000FF.
 */
#include "pdf/write/default_appearance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

namespace {

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
bool isSpaceByte(char c) {
    return (c >= 0x09 && c <= 0x0D) || c == ' ';
}
bool isWordByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Unsigned decimal with at most one point and at least one digit.
std::optional<double> parseUnsigned(std::string_view text) {
    if (std::count(text.begin(), text.end(), '.') > 1 || text == ".") return std::nullopt;
    std::string normalised(text);
    // ".5" becomes "0.5" and "5." becomes "5"; from_chars must then consume the whole text.
    if (normalised.front() == '.') normalised.insert(normalised.begin(), '0');
    if (normalised.back() == '.') normalised.pop_back();
    double value = 0;
    auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (result.ec != std::errc() || result.ptr != normalised.data() + normalised.size()) return std::nullopt;
    return value;
}

// The first match of "([\d.]+)(\s+([\d.]+)){count-1}\s+<op>", with a word
// boundary after the operator when asked: the numbers' texts.
std::optional<std::vector<std::string_view>> firstMatch(std::string_view text, size_t count,
                                                        std::string_view op, bool boundaryAfter) {
    for (size_t start = 0; start < text.size(); ++start) {
        // A match starts only at the first byte of a number run, so "12 Tf" is not tried again
        // from "2".
        if (!isNumberByte(text[start]) || (start > 0 && isNumberByte(text[start - 1]))) continue;
        std::vector<std::string_view> numbers;
        size_t at = start;
        bool matched = true;
        for (size_t n = 0; n < count && matched; ++n) {
            size_t begin = at;
            while (at < text.size() && isNumberByte(text[at])) ++at;
            if (at == begin) matched = false;
            numbers.push_back(text.substr(begin, at - begin));
            size_t spaces = at;
            while (at < text.size() && isSpaceByte(text[at])) ++at;
            // Every number, the last included, needs at least one whitespace byte after it.
            if (at == spaces) matched = false;
        }
        if (!matched || text.substr(at, op.size()) != op) continue;
        at += op.size();
        // The boundary keeps "g" from matching the start of a longer operator such as "gs".
        if (boundaryAfter && at < text.size() && isWordByte(text[at])) continue;
        return numbers;
    }
    return std::nullopt;
}

uint32_t colourComponent(std::string_view text) {
    // Unparsable text counts as 0; 0.5 gives 127.5, rounded to 128, and values above 1 are clamped
    // to 255.
    double value = parseUnsigned(text).value_or(0) * 255;
    return static_cast<uint32_t>(std::clamp(std::round(value), 0.0, 255.0));
}

}  // namespace

DefaultAppearance parseDefaultAppearance(std::string_view da) {
    DefaultAppearance result;
    if (auto size = firstMatch(da, 1, "Tf", false)) result.fontSize = parseUnsigned((*size)[0]).value_or(0);
    // rg wins over g when both appear; a gray level fills all three channels, so 0.5 g gives
    // 0x808080.
    if (auto rgb = firstMatch(da, 3, "rg", true)) {
        result.colour =
            colourComponent((*rgb)[0]) << 16 | colourComponent((*rgb)[1]) << 8 | colourComponent((*rgb)[2]);
    } else if (auto gray = firstMatch(da, 1, "g", true)) {
        const uint32_t level = colourComponent((*gray)[0]);
        result.colour = level << 16 | level << 8 | level;
    }
    return result;
}

}  // namespace quillet
