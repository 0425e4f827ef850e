#include "pdf/write/shaped_line_text.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "fonts/font_units.h"
#include "fonts/hex_digits.h"
#include "fonts/text_encoding.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/type0_font.h"

namespace quillet {

namespace {

// TJ adjustments smaller than this (thousandths of the size) are rounding.
constexpr double kNegligibleAdjustment = 0.0005;

std::string num(double value) {
    return formatNumber(value);
}

std::string glyphHex(std::uint16_t glyph) {
    std::string hex = "<";
    appendHex4(hex, glyph);
    return hex + ">";
}

// "<FEFF…>": the text as a UTF-16BE string with its byte order mark.
std::string actualText(std::u16string_view text) {
    std::string hex = "<FEFF";
    for (const char16_t unit : text) appendHex4(hex, unit);
    return hex + ">";
}

// The text of the cluster starting at each glyph's cluster index: up to the
// next cluster's start, or the run's end.
std::u16string clusterText(const ShapedRun& run, const std::set<std::uint32_t>& starts,
                           std::uint32_t cluster) {
    const auto next = starts.upper_bound(cluster);
    const std::size_t end = next == starts.end() ? run.text.size() : *next;
    return run.text.substr(cluster, end - cluster);
}

// A cluster's characters in reverse order, surrogate pairs kept whole:
// readers reverse what right-to-left glyphs stand for, character by
// character, to give the order they were typed in.
std::u16string reversedCharacters(std::u16string_view text) {
    std::u16string reversed;
    for (std::size_t end = text.size(); end > 0;) {
        std::size_t start = end - 1;
        if (start > 0 && text[start] >= 0xDC00 && text[start] <= 0xDFFF && text[start - 1] >= 0xD800 &&
            text[start - 1] <= 0xDBFF)
            --start;
        reversed += text.substr(start, end - start);
        end = start;
    }
    return reversed;
}

// Records what each glyph stands for: the first glyph of a cluster the whole
// cluster, its other glyphs nothing. True when the run needs an ActualText
// to be read as typed: a left-to-right run whose glyphs, read in order, do
// not give its text back, or that has glyphs standing for nothing (readers
// put something of their own there). Right-to-left runs are read by readers
// reversing the glyphs' characters; an ActualText there would be reversed
// too, so they carry none.
bool recordGlyphs(EmbeddedFont& fonts, const ShapedRun& run) {
    std::set<std::uint32_t> starts;
    for (const ShapedGlyph& glyph : run.glyphs) starts.insert(glyph.cluster);
    std::set<std::uint32_t> given;
    std::u16string read;
    bool standsForNothing = false;
    for (const ShapedGlyph& glyph : run.glyphs) {
        std::u16string text =
            given.insert(glyph.cluster).second ? clusterText(run, starts, glyph.cluster) : std::u16string();
        standsForNothing = standsForNothing || text.empty();
        if (run.rightToLeft) text = reversedCharacters(text);
        if (run.font == 0) {
            const char32_t first = text.empty() ? 0 : text.front();
            const char32_t recorded = fonts.usedGlyphs().emplace(glyph.glyphId, first).first->second;
            if (!text.empty()) read += static_cast<char16_t>(recorded);
        } else {
            read += fonts.fallbackGlyphs(run.font).emplace(glyph.glyphId, text).first->second;
        }
    }
    return !run.rightToLeft && (standsForNothing || read != run.text);
}

const TrueTypeFont& fontOf(EmbeddedFont& fonts, std::size_t index) {
    return index == 0 ? fonts.font() : fonts.shaper()->font(index);
}

std::string showRun(EmbeddedFont& fonts, const FontResourceName& resource, const ShapedRun& run, double size,
                    double& pen, double baseline) {
    const TrueTypeFont& font = fontOf(fonts, run.font);
    const double scale = size / scalingUnitsPerEm(run.unitsPerEm);
    const bool wrapped = recordGlyphs(fonts, run);
    std::string out = "/" + resource(run.font) + " " + num(size) + " Tf ";
    if (wrapped) out += "/Span <</ActualText " + actualText(run.text) + ">> BDC ";
    const auto startAt = [&](double x, double y) { return "1 0 0 1 " + num(x) + " " + num(y) + " Tm "; };
    out += startAt(pen, baseline) + "[";
    for (const ShapedGlyph& glyph : run.glyphs) {
        if (glyph.xOffset != 0 || glyph.yOffset != 0) {
            out += "] TJ " + startAt(pen + glyph.xOffset * scale, baseline + glyph.yOffset * scale) +
                   glyphHex(glyph.glyphId) + " Tj ";
            pen += glyph.advance * scale;
            out += startAt(pen, baseline) + "[";
            continue;
        }
        out += glyphHex(glyph.glyphId);
        const double adjustment = static_cast<double>(glyphWidth(font, glyph.glyphId)) -
                                  glyph.advance * kGlyphSpaceUnitsPerEm / scalingUnitsPerEm(run.unitsPerEm);
        if (std::abs(adjustment) > kNegligibleAdjustment) out += " " + num(adjustment) + " ";
        pen += glyph.advance * scale;
    }
    out += "] TJ ";
    if (wrapped) out += "EMC ";
    return out;
}

bool writtenAlone(const ShapedLine& line) {
    return line.size() == 1 && line[0].font == 0 && !line[0].rightToLeft;
}

}  // namespace

std::string showLine(EmbeddedFont& fonts, const FontResourceName& resource, std::u16string_view line,
                     double size, double x, double baseline) {
    LineShaper* shaper = fonts.shaper();
    const ShapedLine shaped = shaper ? shaper->shape(line) : ShapedLine{};
    if (!shaper || shaped.empty() || writtenAlone(shaped))
        return "1 0 0 1 " + num(x) + " " + num(baseline) + " Tm " + encodeText(fonts, line) + " Tj ";
    std::string out;
    double pen = x;
    for (const ShapedRun& run : shaped) out += showRun(fonts, resource, run, size, pen, baseline);
    return out + "/" + resource(0) + " " + num(size) + " Tf ";
}

double lineWidth(EmbeddedFont& fonts, std::u16string_view line, double size) {
    LineShaper* shaper = fonts.shaper();
    return shaper ? shapedWidth(shaper->shape(line), size) : fonts.font().textWidth(line, size);
}

std::optional<Unwritable> unwritable(EmbeddedFont& fonts, std::u16string_view text) {
    LineShaper* shaper = fonts.shaper();
    const std::vector<char32_t> missing =
        shaper ? shaper->unwritable(text) : missingCharacters(fonts.font(), text);
    if (missing.empty()) return std::nullopt;
    return Unwritable{missingCharactersText(missing), shaper ? shaper->loadFailure() : std::nullopt};
}

}  // namespace quillet
