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

constexpr double kDefaultRect[4] = {0, 0, 100, 20};
constexpr double kInnerMargin = 2;  // points between the box and the text
constexpr double kAutoSizeLineFactor = 1.15;
constexpr double kLargestAutoSize = 12;
constexpr double kSmallestSize = 4;
constexpr double kMultilineDefaultSize = 10;

std::string num(double value) {
    return formatNumber(value);
}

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
    int64_t degrees = r->integerPart() % 360;
    return static_cast<int>(degrees < 0 ? degrees + 360 : degrees);
}

std::vector<std::u16string> splitOn(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::u16string_view::npos; start = end + 1)
        parts.emplace_back(text.substr(start, end - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// Words fill each paragraph's lines greedily; a word wider than the box stays whole.
std::vector<std::u16string> wrappedLines(EmbeddedFont& font, std::u16string_view text, double size,
                                         double maxWidth) {
    std::vector<std::u16string> lines;
    for (const std::u16string& paragraph : splitOn(text, u'\n')) {
        std::u16string line;
        size_t words = 0;
        for (const std::u16string& word : splitOn(paragraph, u' ')) {
            if (words > 0) {
                std::u16string joined = line + u" " + word;
                if (lineWidth(font, joined, size) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                    words = 1;
                    continue;
                }
                line = std::move(joined);
            } else {
                line = word;
            }
            ++words;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::u16string> codePoints(std::u16string_view text) {
    std::vector<std::u16string> characters;
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        nextCodePoint(text, i);
        characters.emplace_back(text.substr(start, i - start));
    }
    return characters;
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

}  // namespace

std::shared_ptr<PdfRef> textAppearance(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font,
                                       const FormField& field, const PdfDict& widget,
                                       const std::u16string& text, double fontSize, uint32_t colour) {
    const TrueTypeFont& metrics = font.font();
    const auto rect = widgetRect(document, widget);
    const double w = std::fabs(rect[2] - rect[0]), h = std::fabs(rect[3] - rect[1]);
    const int rotation = widgetRotation(document, widget);
    const bool turned = rotation == 90 || rotation == 270;
    const double boxWidth = turned ? h : w, boxHeight = turned ? w : h;

    double s = fontSize;
    std::vector<std::u16string> lines;
    if (!field.multiline) {
        if (s <= 0) s = std::min((boxHeight - 2 * kInnerMargin) / kAutoSizeLineFactor, kLargestAutoSize);
        const double unitWidth = lineWidth(font, text, 1);
        if (unitWidth > 0) s = std::min(s, (boxWidth - 2 * kInnerMargin) / unitWidth);
        s = std::max(s, kSmallestSize);
        lines.push_back(text);
    } else {
        if (s <= 0) s = kMultilineDefaultSize;
        lines = wrappedLines(font, text, s, boxWidth - 2 * kInnerMargin);
    }

    const double ascent = metrics.scaledAscent(s), descent = metrics.scaledDescent(s);
    // The appearance's own names of its fonts: QkF0 for PublicSans, QkF<n>
    // for the fallback font n.
    std::map<std::size_t, std::string> fallbackNames;
    const FontResourceName resource = [&](std::size_t index) {
        return index == 0 ? std::string("QkF0")
                          : fallbackNames.emplace(index, "QkF" + std::to_string(index)).first->second;
    };
    std::string content = "/Tx BMC q 1 1 " + num(boxWidth - 2) + " " + num(boxHeight - 2) +
                          " re W n BT /QkF0 " + num(s) + " Tf " + formatRgb(colour) + " rg ";
    if (field.comb && field.maxLen && *field.maxLen >= 1) {
        const double cell = boxWidth / static_cast<double>(*field.maxLen);
        size_t j = 0;
        for (const std::u16string& character : codePoints(text)) {
            const double x = cell * static_cast<double>(j++) + (cell - lineWidth(font, character, s)) / 2;
            content += showLine(font, resource, character, s, x, (boxHeight - ascent - descent) / 2);
        }
    } else {
        for (size_t j = 0; j < lines.size(); ++j) {
            const double d = lineWidth(font, lines[j], s);
            const double x = field.quadding == 2   ? boxWidth - kInnerMargin - d
                             : field.quadding == 1 ? (boxWidth - d) / 2
                                                   : kInnerMargin;
            const double y = field.multiline ? boxHeight - kInnerMargin - ascent -
                                                   kAutoSizeLineFactor * s * static_cast<double>(j)
                                             : (boxHeight - ascent - descent) / 2;
            content += showLine(font, resource, lines[j], s, x, y);
        }
    }
    content += "ET Q EMC";

    auto fonts = std::make_shared<PdfDict>();
    fonts->set("QkF0", font.fontReference(update));
    for (const auto& [index, name] : fallbackNames) fonts->set(name, font.fallbackReference(update, index));
    auto resources = std::make_shared<PdfDict>();
    resources->set("Font", fonts);
    std::vector<PdfDict::Entry> entries = {
        {"Type", std::make_shared<PdfName>("XObject")},
        {"Subtype", std::make_shared<PdfName>("Form")},
        {"BBox", numberArray({0, 0, boxWidth, boxHeight})},
    };
    if (auto matrix = rotationMatrix(rotation)) entries.emplace_back("Matrix", matrix);
    entries.emplace_back("Resources", resources);
    return update.addObject(compressedStream(content, entries));
}

}  // namespace quillet
