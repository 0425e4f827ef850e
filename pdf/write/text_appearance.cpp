// The appearance stream of a filled text or choice field, drawn in the
// embedded font so that every viewer shows the answer as it is.
#include <algorithm>
#include <cmath>
#include <map>

#include "pdf/write/compressed_stream.h"
#include "pdf/write/field_filling.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/shaped_line_text.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

// Used when the widget's Rect is missing or not an array, giving a 100 by 20 box.
constexpr double kDefaultRect[4] = {0, 0, 100, 20};
constexpr double kInnerMargin = 2;  // points between the box and the text
constexpr double kAutoSizeLineFactor = 1.15;
constexpr double kLargestAutoSize = 12;
constexpr double kSmallestSize = 4;
constexpr double kMultilineDefaultSize = 10;

std::string num(double value) {
    return formatNumber(value);
}

// Entries missing from a short Rect, or not numbers, stay 0; corner order does not matter, as
// textBox takes absolute differences.
std::array<double, 4> widgetRect(PdfDocument& document, const PdfDict& widget) {
    auto* rect = as<PdfArray>(document.resolve(widget.get("Rect")));
    if (!rect) return {kDefaultRect[0], kDefaultRect[1], kDefaultRect[2], kDefaultRect[3]};
    std::array<double, 4> values{0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < rect->items.size(); ++i)
        if (auto* number = as<PdfNumber>(document.resolve(rect->items[i]))) values[i] = number->value();
    return values;
}

int widgetRotation(PdfDocument& document, const PdfDict& widget) {
    auto* mk = as<PdfDict>(document.resolve(widget.get("MK")));
    auto* r = mk ? as<PdfNumber>(document.resolve(mk->get("R"))) : nullptr;
    if (!r) return 0;
    // Folds any whole number of degrees into 0 to 359: -90 % 360 is -90, which becomes 270; 450
    // gives 90.
    int64_t degrees = r->integerPart() % 360;
    return static_cast<int>(degrees < 0 ? degrees + 360 : degrees);
}

// The box the text is laid out in: the widget's rectangle, turned by its rotation.
struct TextBox {
    double width, height;
    int rotation;
};

// A quarter turn swaps width and height so the text runs along the turned box: Rect [10 10 110 30]
// with R 90 gives width 20 and height 100.
TextBox textBox(PdfDocument& document, const PdfDict& widget) {
    const auto rect = widgetRect(document, widget);
    const double w = std::fabs(rect[2] - rect[0]), h = std::fabs(rect[3] - rect[1]);
    const int rotation = widgetRotation(document, widget);
    const bool turned = rotation == 90 || rotation == 270;
    return {turned ? h : w, turned ? w : h, rotation};
}

// Gives at least one part: an empty text gives one empty part and a trailing separator an empty
// last part, so blank lines and double spaces survive.
std::vector<std::u16string> splitOn(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::u16string_view::npos; start = end + 1)
        parts.emplace_back(text.substr(start, end - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// Cuts a word wider than the box between its clusters into lines that fit
// (a cluster wider than the box alone on its line); gives back the rest.
std::u16string cutWord(EmbeddedFont& font, const std::u16string& word, double size, double maxWidth,
                       std::vector<std::u16string>& lines) {
    const std::u16string_view whole(word);
    const auto fits = [&](std::size_t from, std::size_t end) {
        return lineWidth(font, whole.substr(from, end - from), size) <= maxWidth;
    };
    // A word that fits is given back whole, as is a word of one cluster, since the loop then never
    // runs.
    if (fits(0, word.size())) return word;
    const std::vector<std::size_t> starts = clusterStarts(font, word);
    std::size_t from = 0;  // where the rest of the word starts
    // Cutting "abcde", clusters ten points wide, into room for 25: the first pass pushes "ab", the
    // second "cd", and "e" comes back as the rest.
    for (std::size_t k = 1; k < starts.size();) {
        std::size_t cut = starts[k++];  // at least one cluster to a line
        while (k < starts.size() && fits(from, starts[k])) cut = starts[k++];
        // When the clusters run out and what is left fits, it stays as the rest for the caller to
        // extend rather than becoming a line here.
        if (k == starts.size() && fits(from, word.size())) break;
        lines.push_back(word.substr(from, cut - from));
        from = cut;
    }
    return word.substr(from);
}

// Words fill each paragraph's lines greedily; a word wider than the box is
// cut between its clusters.
std::vector<std::u16string> wrappedLines(EmbeddedFont& font, std::u16string_view text, double size,
                                         double maxWidth) {
    std::vector<std::u16string> lines;
    for (const std::u16string& paragraph : splitOn(text, u'\n')) {
        std::u16string line;
        size_t words = 0;
        for (const std::u16string& word : splitOn(paragraph, u' ')) {
            if (words > 0) {
                std::u16string joined = line + u" " + word;
                // The line is closed and the word, cut if needed, starts the next one; words is
                // set to 1 and the increment skipped.
                if (lineWidth(font, joined, size) > maxWidth) {
                    lines.push_back(line);
                    line = cutWord(font, word, size, maxWidth, lines);
                    words = 1;
                    continue;
                }
                line = std::move(joined);
            } else {
                line = cutWord(font, word, size, maxWidth, lines);
            }
            ++words;
        }
        // Each paragraph pushes its last line even when empty, so an empty paragraph keeps its
        // blank line.
        lines.push_back(line);
    }
    return lines;
}

PdfObjectPtr numberArray(std::initializer_list<double> values) {
    auto array = std::make_shared<PdfArray>();
    for (double value : values) array->items.push_back(std::make_shared<PdfNumber>(value));
    return array;
}

PdfObjectPtr rotationMatrix(int rotation) {
    switch (rotation) {
        case 90:
            return numberArray({0, 1, -1, 0, 0, 0});
        case 180:
            return numberArray({-1, 0, 0, -1, 0, 0});
        case 270:
            return numberArray({0, -1, 1, 0, 0, 0});
        default:
            return nullptr;
    }
}

// The size the answer is set at, and its lines.
struct AnswerLines {
    double size = 0;
    std::vector<std::u16string> lines;
};

AnswerLines answerLines(EmbeddedFont& font, const FormField& field, const std::u16string& text,
                        double fontSize, const TextBox& box) {
    AnswerLines laid{fontSize, {}};
    double& s = laid.size;
    if (!field.multiline) {
        // A single line with no size takes what fits the height, at most 12: a 20-point box gives
        // (20 − 4) / 1.15 ≈ 13.9, so 12.
        if (s <= 0) s = std::min((box.height - 2 * kInnerMargin) / kAutoSizeLineFactor, kLargestAutoSize);
        const double unitWidth = lineWidth(font, text, 1);
        // Even a given size shrinks to fit the width: a text 10 points wide at size 1 in a
        // 100-point box allows 96 / 10 = 9.6; nothing goes below 4, and the clip cuts off what
        // still runs past.
        if (unitWidth > 0) s = std::min(s, (box.width - 2 * kInnerMargin) / unitWidth);
        s = std::max(s, kSmallestSize);
        laid.lines.push_back(text);
    } else {
        if (s <= 0) s = kMultilineDefaultSize;
        // Multiline text keeps its size and wraps to the width inside the margins instead of
        // shrinking.
        laid.lines = wrappedLines(font, text, s, box.width - 2 * kInnerMargin);
    }
    return laid;
}

// The operators that show the answer's lines (or, in a comb field, its
// clusters one to a cell) inside the text object.
std::string shownAnswer(EmbeddedFont& font, const FontResourceName& resource, const FormField& field,
                        const std::u16string& text, const AnswerLines& laid, const TextBox& box) {
    const double s = laid.size;
    const double ascent = font.font().scaledAscent(s), descent = font.font().scaledDescent(s);
    std::string content;
    // A comb needs a maxLen of at least 1, which keeps the cell width finite; it shows the whole
    // text in cells, ignoring the laid lines and alignment.
    if (field.comb && field.maxLen && *field.maxLen >= 1)
        return showCells(font, resource, text, s, box.width / static_cast<double>(*field.maxLen),
                         (box.height - ascent - descent) / 2);
    for (size_t j = 0; j < laid.lines.size(); ++j) {
        const double d = lineWidth(font, laid.lines[j], s);
        // Quadding 2 sets the line against the right margin, 1 centres it with no margin, anything
        // else sets it at the left margin.
        const double x = field.quadding == 2   ? box.width - kInnerMargin - d
                         : field.quadding == 1 ? (box.width - d) / 2
                                               : kInnerMargin;
        // Multiline lines step down 1.15 × size from the top margin less the ascent; a single line
        // sits at (height − ascent − descent) / 2.
        const double y = field.multiline ? box.height - kInnerMargin - ascent -
                                               kAutoSizeLineFactor * s * static_cast<double>(j)
                                         : (box.height - ascent - descent) / 2;
        content += showLine(font, resource, laid.lines[j], s, x, y);
    }
    return content;
}

// Must run after the content is shown, since the fallback fonts listed are the names the content
// asked for.
std::shared_ptr<PdfRef> appearanceStream(PdfUpdate& update, EmbeddedFont& font, const std::string& content,
                                         const std::map<std::size_t, std::string>& fallbackNames,
                                         const TextBox& box) {
    auto fonts = std::make_shared<PdfDict>();
    fonts->set("QkF0", font.fontReference(update));
    for (const auto& [index, name] : fallbackNames) fonts->set(name, font.fallbackReference(update, index));
    auto resources = std::make_shared<PdfDict>();
    resources->set("Font", fonts);
    std::vector<PdfDict::Entry> entries = {
        {"Type", std::make_shared<PdfName>("XObject")},
        {"Subtype", std::make_shared<PdfName>("Form")},
        {"BBox", numberArray({0, 0, box.width, box.height})},
    };
    // BBox stays in the turned box's own width and height; the Matrix turns it onto the widget.
    if (auto matrix = rotationMatrix(box.rotation)) entries.emplace_back("Matrix", matrix);
    entries.emplace_back("Resources", resources);
    return update.addObject(compressedStream(update.compressor(), content, entries));
}

}  // namespace

std::shared_ptr<PdfRef> textAppearance(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font,
                                       const FormField& field, const PdfDict& widget,
                                       const std::u16string& text, double fontSize, uint32_t colour) {
    const TextBox box = textBox(document, widget);
    const AnswerLines laid = answerLines(font, field, text, fontSize, box);
    // The appearance's own names of its fonts: QkF0 for PublicSans, QkF<n>
    // for the fallback font n.
    std::map<std::size_t, std::string> fallbackNames;
    // Names a fallback font the first time the content shows it, so fallbackNames holds the fonts
    // the stream uses.
    const FontResourceName resource = [&](std::size_t index) {
        return index == 0 ? std::string("QkF0")
                          : fallbackNames.emplace(index, "QkF" + std::to_string(index)).first->second;
    };
    // Clips to the box inset one point on each side, then opens the text object in QkF0 at the
    // laid size and the fill colour that showLine and showCells expect.
    std::string content = "/Tx BMC q 1 1 " + num(box.width - 2) + " " + num(box.height - 2) +
                          " re W n BT /QkF0 " + num(laid.size) + " Tf " + formatRgb(colour) + " rg ";
    content += shownAnswer(font, resource, field, text, laid, box);
    content += "ET Q EMC";
    return appearanceStream(update, font, content, fallbackNames, box);
}

}  // namespace quillet
