/*
 * Handles the save's embedded fonts in two phases. fontReference and fallbackReference reserve an
 * object with a null placeholder the first time text needs a font, and encodeText records the
 * glyphs used. writeFontObjects, called once all text is placed, writes each reserved font with
 * just those glyphs.
 */
#include "pdf/write/embedded_font.h"

#include "fonts/text_encoding.h"
#include "fonts/to_unicode_cmap.h"
#include "pdf/write/type0_font.h"

namespace quillet {

namespace {

constexpr std::string_view kBaseName = "PublicSans";

std::vector<std::uint16_t> glyphsOf(const auto& used) {
    std::vector<std::uint16_t> glyphs;
    // Takes the first member of each used entry, the glyph id.
    for (const auto& entry : used) glyphs.push_back(entry.first);
    return glyphs;
}

}  // namespace

EmbeddedFont::EmbeddedFont(std::vector<std::uint8_t> fontBytes, std::shared_ptr<LineShaper> shaper)
    : font_(parseTrueType(std::move(fontBytes))), shaper_(std::move(shaper)) {}

std::shared_ptr<PdfRef> EmbeddedFont::fontReference(PdfUpdate& update) {
    if (!reference_) reference_ = update.addObject(PdfNull::instance());
    return reference_;
}

std::shared_ptr<PdfRef> EmbeddedFont::fallbackReference(PdfUpdate& update, std::size_t index) {
    // operator[] creates the fallback's entry on first use.
    std::shared_ptr<PdfRef>& reference = fallbacks_[index].reference;
    if (!reference) reference = update.addObject(PdfNull::instance());
    return reference;
}

void EmbeddedFont::writeFontObjects(PdfUpdate& update) const {
    if (reference_)
        writeType0Font(update, *reference_, font_, kBaseName, glyphsOf(used_), toUnicodeCMap(used_));
    for (const auto& [index, fallback] : fallbacks_) {
        // A fallback whose glyphs were recorded but whose reference was never reserved writes
        // nothing.
        if (!fallback.reference) continue;
        writeType0Font(update, *fallback.reference, shaper_->font(index), shaper_->postScriptName(index),
                       glyphsOf(fallback.used), toUnicodeCMap(fallback.used));
    }
}

std::string encodeText(EmbeddedFont& font, std::u16string_view text) {
    return quillet::encodeText(font.font(), font.usedGlyphs(), text);
}

}  // namespace quillet
