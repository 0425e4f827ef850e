#include "pdf/write/shaped_line_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "fonts/font_units.h"
#include "fonts/hex_digits.h"
#include "fonts/text_encoding.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/type0_font.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

// TJ adjustments smaller than this (thousandths of the size) are rounding.
constexpr double kNegligibleAdjustment = 0.0005;
// A strong left-to-right character that nothing shows.
constexpr char16_t kLeftToRightMark = 0x200E;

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

// What the glyphs of one cluster stand for, in their drawn order: taken in
// the order the cluster was typed (a right-to-left cluster from its
// rightmost glyph), each glyph stands for one character and the last for all
// that remain; glyphs beyond the characters stand for nothing. Readers turn
// right-to-left text around, so a right-to-left glyph standing for several
// characters holds them turned around.
std::vector<std::u16string> spreadCluster(std::u16string_view text, std::size_t glyphs, bool rightToLeft) {
    std::vector<std::u16string> parts(glyphs);
    std::size_t character = 0;
    for (std::size_t i = 0; i < text.size(); ++character) {
        const std::size_t start = i;
        nextCodePoint(text, i);
        parts[std::min(character, glyphs - 1)] += text.substr(start, i - start);
    }
    if (rightToLeft) {
        std::reverse(parts.begin(), parts.end());
        for (std::u16string& part : parts) part = reversedCharacters(part);
    }
    return parts;
}

// Records that the glyph stands for the text (PublicSans: its first
// character) unless it already stands for something; gives back what it
// stands for.
std::u16string recordGlyph(EmbeddedFont& fonts, std::size_t font, std::uint16_t glyph,
                           const std::u16string& text) {
    if (font == 0) {
        std::size_t index = 0;
        const char32_t first = text.empty() ? 0 : nextCodePoint(text, index);
        const char32_t recorded = fonts.usedGlyphs().emplace(glyph, first).first->second;
        std::u16string read;
        if (recorded != 0) appendUtf16(read, recorded);
        return read;
    }
    std::u16string& recorded = fonts.fallbackGlyphs(font)[glyph];
    if (recorded.empty()) recorded = text;
    return recorded;
}

// Records what each glyph of the run stands for. True when the run, were it
// left to right, would need an ActualText to be read as typed: its glyphs,
// read in order, do not give its text back, or some stand for nothing
// (readers put something of their own there).
bool recordGlyphs(EmbeddedFont& fonts, const ShapedRun& run) {
    std::set<std::uint32_t> starts;
    for (const ShapedGlyph& glyph : run.glyphs) starts.insert(glyph.cluster);
    std::u16string read;
    bool standsForNothing = false;
    for (std::size_t first = 0; first < run.glyphs.size();) {
        std::size_t end = first + 1;
        while (end < run.glyphs.size() && run.glyphs[end].cluster == run.glyphs[first].cluster) ++end;
        const std::vector<std::u16string> parts =
            spreadCluster(clusterText(run, starts, run.glyphs[first].cluster), end - first, run.rightToLeft);
        for (std::size_t i = first; i < end; ++i) {
            const std::u16string text = recordGlyph(fonts, run.font, run.glyphs[i].glyphId, parts[i - first]);
            standsForNothing = standsForNothing || text.empty();
            read += text;
        }
        first = end;
    }
    return standsForNothing || read != run.text;
}

// The line as readers of the page are to take it. Readers take a stretch of
// right-to-left letters as drawn right to left and turn it around, together
// with what follows it up to the next left-to-right letter; so each such
// stretch is given here turned around and followed by a left-to-right mark,
// and a mark before the line keeps the readers from taking the whole line
// for right to left.
std::u16string readerText(std::u16string_view line, const std::vector<bool>& rightToLeftLetters) {
    std::u16string text(1, kLeftToRightMark);
    for (std::size_t i = 0; i < line.size();) {
        if (i >= rightToLeftLetters.size() || !rightToLeftLetters[i]) {
            text += line[i++];
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && end < rightToLeftLetters.size() && rightToLeftLetters[end]) ++end;
        text += reversedCharacters(line.substr(i, end - i));
        text += kLeftToRightMark;
        i = end;
    }
    return text;
}

const TrueTypeFont& fontOf(EmbeddedFont& fonts, std::size_t index) {
    return index == 0 ? fonts.font() : fonts.shaper()->font(index);
}

// One run of a shaped line; its own ActualText where its glyphs do not give
// its text back and the line has none.
std::string showRun(EmbeddedFont& fonts, const FontResourceName& resource, const ShapedRun& run, double size,
                    double& pen, double baseline, bool lineHasActualText) {
    const TrueTypeFont& font = fontOf(fonts, run.font);
    const double scale = size / scalingUnitsPerEm(run.unitsPerEm);
    const bool wrapped = recordGlyphs(fonts, run) && !lineHasActualText;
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

// The glyphs of a shaped line cut into its clusters, in the order they are
// drawn: each cell holds the glyphs of one cluster as runs of their fonts,
// each run standing for the cluster's characters.
std::vector<std::vector<ShapedRun>> visualCells(const ShapedLine& line,
                                                const std::vector<std::size_t>& starts,
                                                std::u16string_view text) {
    std::vector<std::vector<ShapedRun>> cells;
    std::size_t current = SIZE_MAX;
    for (const ShapedRun& run : line) {
        for (const ShapedGlyph& glyph : run.glyphs) {
            const std::size_t at = run.start + glyph.cluster;
            const auto next = std::upper_bound(starts.begin(), starts.end(), at);
            const std::size_t cluster = next == starts.begin() ? 0 : *(next - 1);
            if (cluster != current) cells.emplace_back();
            if (cluster != current || cells.back().back().font != run.font) {
                const std::size_t end = next == starts.end() ? text.size() : *next;
                cells.back().push_back({run.font,
                                        run.unitsPerEm,
                                        run.rightToLeft,
                                        std::u16string(text.substr(cluster, end - cluster)),
                                        {},
                                        static_cast<std::uint32_t>(cluster)});
            }
            current = cluster;
            ShapedGlyph placed = glyph;
            placed.cluster = static_cast<std::uint32_t>(at - cluster);
            cells.back().back().glyphs.push_back(placed);
        }
    }
    return cells;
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
    // A line with right-to-left text is read through one ActualText: readers
    // put the runs of a line in the order they are drawn in.
    const bool rightToLeft =
        std::any_of(shaped.begin(), shaped.end(), [](const ShapedRun& run) { return run.rightToLeft; });
    std::string out;
    if (rightToLeft)
        out += "/Span <</ActualText " + actualText(readerText(line, shaper->rightToLeftLetters(line))) +
               ">> BDC ";
    double pen = x;
    for (const ShapedRun& run : shaped)
        out += showRun(fonts, resource, run, size, pen, baseline, rightToLeft);
    if (rightToLeft) out += "EMC ";
    return out + "/" + resource(0) + " " + num(size) + " Tf ";
}

std::vector<std::size_t> clusterStarts(EmbeddedFont& fonts, std::u16string_view line) {
    if (LineShaper* shaper = fonts.shaper()) return shaper->clusterStarts(line);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); nextCodePoint(line, i)) starts.push_back(i);
    return starts;
}

std::string showCells(EmbeddedFont& fonts, const FontResourceName& resource, std::u16string_view line,
                      double size, double cellWidth, double baseline) {
    LineShaper* shaper = fonts.shaper();
    const ShapedLine shaped = shaper ? shaper->shape(line) : ShapedLine{};
    std::string out;
    if (!shaper || shaped.empty() || writtenAlone(shaped)) {
        const std::vector<std::size_t> starts = clusterStarts(fonts, line);
        for (std::size_t j = 0; j < starts.size(); ++j) {
            const std::u16string_view cluster =
                line.substr(starts[j], (j + 1 < starts.size() ? starts[j + 1] : line.size()) - starts[j]);
            const double x =
                cellWidth * static_cast<double>(j) + (cellWidth - lineWidth(fonts, cluster, size)) / 2;
            out += showLine(fonts, resource, cluster, size, x, baseline);
        }
        return out;
    }
    const bool rightToLeft =
        std::any_of(shaped.begin(), shaped.end(), [](const ShapedRun& run) { return run.rightToLeft; });
    if (rightToLeft)
        out += "/Span <</ActualText " + actualText(readerText(line, shaper->rightToLeftLetters(line))) +
               ">> BDC ";
    const std::vector<std::vector<ShapedRun>> cells = visualCells(shaped, shaper->clusterStarts(line), line);
    for (std::size_t j = 0; j < cells.size(); ++j) {
        double pen = cellWidth * static_cast<double>(j) + (cellWidth - shapedWidth(cells[j], size)) / 2;
        for (const ShapedRun& run : cells[j])
            out += showRun(fonts, resource, run, size, pen, baseline, rightToLeft);
    }
    if (rightToLeft) out += "EMC ";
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
