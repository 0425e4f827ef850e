/*
 * Turns a TrueType font and the glyphs a page uses into a PDF composite font. The subset font
 * program is embedded as a compressed stream, and a descriptor points at it. A CIDFontType2 font
 * points at the descriptor and lists the glyph widths, and a Type0 font ties that font to the
 * ToUnicode stream. Each object is added to the update before the object that refers to it,
 * because addObject returns the reference that the next object stores. The finished Type0
 * dictionary replaces the object already at the caller's reference.
 */
#include "pdf/write/type0_font.h"

#include "fonts/font_units.h"
#include "fonts/subset_font.h"
#include "pdf/write/compressed_stream.h"

namespace quillet {

namespace {

constexpr int64_t kSymbolicFlags = 32;
constexpr int64_t kStemV = 80;

PdfObjectPtr name(std::string text) {
    return std::make_shared<PdfName>(std::move(text));
}
PdfObjectPtr number(int64_t value) {
    return std::make_shared<PdfNumber>(value);
}

std::shared_ptr<PdfDict> fontDescriptor(const TrueTypeFont& font, const std::string& fontName,
                                        const std::shared_ptr<PdfRef>& fontFile) {
    // Font metrics are in the font's own units, and each is rescaled to thousandths of the em, the
    // scale that glyphWidth also gives. For example, 1024 units of a 2048-unit em become 500.
    auto scaled = [&](double units) { return number(roundedThousandths(font.unitsPerEm(), units)); };
    const BoundingBox box = font.boundingBox();
    auto bbox = std::make_shared<PdfArray>(
        std::vector<PdfObjectPtr>{scaled(box.xMin), scaled(box.yMin), scaled(box.xMax), scaled(box.yMax)});
    return std::make_shared<PdfDict>(std::initializer_list<PdfDict::Entry>{
        {"Type", name("FontDescriptor")},
        {"FontName", name(fontName)},
        {"Flags", number(kSymbolicFlags)},
        {"FontBBox", bbox},
        {"ItalicAngle", number(0)},
        {"Ascent", scaled(font.ascender())},
        {"Descent", scaled(font.descender())},
        {"CapHeight", scaled(font.capHeight())},
        {"StemV", number(kStemV)},
        {"FontFile2", fontFile},
    });
}

std::shared_ptr<PdfArray> glyphWidths(const TrueTypeFont& font, const std::vector<std::uint16_t>& glyphs) {
    auto widths = std::make_shared<PdfArray>();
    for (std::uint16_t glyph : glyphs) {
        // /W takes pairs of a first CID and an array of widths. With CIDToGIDMap Identity the CID
        // is the glyph index itself, so glyphs {3, 7} with widths 500 and 620 give [3 [500] 7
        // [620]]. An empty glyph list gives an empty /W.
        widths->items.push_back(number(glyph));
        widths->items.push_back(
            std::make_shared<PdfArray>(std::vector<PdfObjectPtr>{number(glyphWidth(font, glyph))}));
    }
    return widths;
}

std::shared_ptr<PdfDict> cidFont(const TrueTypeFont& font, const std::string& fontName,
                                 const std::shared_ptr<PdfRef>& descriptor,
                                 const std::vector<std::uint16_t>& glyphs) {
    auto systemInfo = std::make_shared<PdfDict>(std::initializer_list<PdfDict::Entry>{
        {"Registry", std::make_shared<PdfString>("Adobe")},
        {"Ordering", std::make_shared<PdfString>("Identity")},
        {"Supplement", number(0)},
    });
    return std::make_shared<PdfDict>(std::initializer_list<PdfDict::Entry>{
        {"Type", name("Font")},
        {"Subtype", name("CIDFontType2")},
        {"BaseFont", name(fontName)},
        {"CIDSystemInfo", systemInfo},
        {"FontDescriptor", descriptor},
        {"W", glyphWidths(font, glyphs)},
        {"CIDToGIDMap", name("Identity")},
    });
}

}  // namespace

long glyphWidth(const TrueTypeFont& font, std::uint16_t glyph) {
    return roundedThousandths(font.unitsPerEm(), font.advanceWidth(glyph));
}

void writeType0Font(PdfUpdate& update, const PdfRef& reference, const TrueTypeFont& font,
                    std::string_view baseName, const std::vector<std::uint16_t>& glyphs,
                    const std::string& toUnicode) {
    // The same tagged name goes to the Type0 font, its descendant and the descriptor's FontName.
    // The tag is computed from the glyph list alone.
    const std::string fontName = subsetTag(glyphs) + "+" + std::string(baseName);
    const std::vector<std::uint8_t> subset = buildSubsetFont(font, glyphs);
    auto fontFile = update.addObject(
        compressedStream(std::string_view(reinterpret_cast<const char*>(subset.data()), subset.size())));
    auto descriptor = update.addObject(fontDescriptor(font, fontName, fontFile));
    auto descendant = update.addObject(cidFont(font, fontName, descriptor, glyphs));
    auto toUnicodeStream = update.addObject(compressedStream(toUnicode));

    auto type0 = std::make_shared<PdfDict>(std::initializer_list<PdfDict::Entry>{
        {"Type", name("Font")},
        {"Subtype", name("Type0")},
        {"BaseFont", name(fontName)},
        {"Encoding", name("Identity-H")},
        {"DescendantFonts", std::make_shared<PdfArray>(std::vector<PdfObjectPtr>{descendant})},
        {"ToUnicode", toUnicodeStream},
    });
    // Writing the Type0 dictionary under the existing reference means every object that already
    // points to it gets the new font without being rewritten.
    update.replaceObject(reference, type0);
}

}  // namespace quillet
