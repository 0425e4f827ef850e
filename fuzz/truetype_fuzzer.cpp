// Parses arbitrary bytes as a TrueType font and, when that succeeds, asks the
// font every question the rest of the application may ask, then encodes a
// text with it, builds the subset a save would embed and reads the used
// glyphs' outlines as a typed signature would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "errors/user_message_error.h"
#include "fonts/cubic_contours.h"
#include "fonts/font_file_writer.h"
#include "fonts/glyph_contours.h"
#include "fonts/subset_font.h"
#include "fonts/text_encoding.h"
#include "fonts/text_measure.h"
#include "fonts/to_unicode_cmap.h"
#include "fonts/truetype_font.h"
#include "unicode/utf_conversion.h"

namespace {

// Every 16-bit glyph id at most; beyond numGlyphs only a couple, to keep each input fast.
constexpr std::uint32_t kGlyphIdCount = 65536;
constexpr std::uint32_t kGlyphsPastTheEnd = 2;
constexpr std::size_t kTextUnits = 64;
// Glyph ids taken straight from the input's last bytes, so that composite and
// damaged outlines are reached without a 'cmap' entry leading to them.
constexpr std::size_t kRawGlyphIds = 16;
constexpr std::uint32_t kWholeFileChecksum = 0xB1B0AFBA;
constexpr std::size_t kSubsetHeaderSize = 12;

// Queries may fail on a damaged font, but only with an internal error.
template <typename Query>
bool ask(Query query) {
    try {
        query();
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Decoding must be total and stable: what UTF-8 gives re-encodes to the same text.
void checkUtf8RoundTrip(const uint8_t* data, size_t size) {
    const std::u16string text =
        quillet::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    if (quillet::utf8ToUtf16(quillet::utf16ToUtf8(text)) != text) __builtin_trap();
}

// The input's own bytes, as UTF-16 units, make a text with every kind of surrogate mix.
std::u16string textFrom(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size && text.size() < kTextUnits; i += 2)
        text.push_back(static_cast<char16_t>((data[i] << 8) | data[i + 1]));
    return text + u"A \U0001F600" + char16_t{0xD800};
}

void queryFont(const quillet::TrueTypeFont& font, const uint8_t* data, size_t size) {
    volatile double sink = font.scaledAscent(12) + font.scaledDescent(12) + font.capHeight() +
                           font.boundingBox().xMax + (font.longLoca() ? 1 : 0);
    const std::u16string text = textFrom(data, size);
    ask([&] { sink = font.textWidth(text, 12); });
    for (const char32_t codePoint : {U'\0', U'A', U' ', U'\uFFFF', U'\U0001F600', U'\U0010FFFF'})
        sink = font.glyphFor(codePoint).value_or(0);
    const std::uint32_t glyphs = std::min<std::uint32_t>(kGlyphIdCount, font.numGlyphs() + kGlyphsPastTheEnd);
    // Offsets grow with the glyph id, so once a read fails every later one does too.
    for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph)
        if (!ask([&] { sink = font.advanceWidth(static_cast<std::uint16_t>(glyph)); })) break;
    for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph)
        if (!ask([&] { sink = font.glyphRange(static_cast<std::uint16_t>(glyph)).end; })) break;
    ask([&] { sink = font.advanceWidth(0xFFFF); });
    ask([&] { sink = font.glyphRange(0xFFFF).end; });
    for (const auto& table : font.tables()) {
        const std::string& tag = table.first;
        ask([&] { sink = static_cast<double>(font.tableBytes(tag).size()); });
    }
    ask([&] { sink = static_cast<double>(font.tableBytes("none").size()); });
    (void)sink;
}

}  // namespace

std::vector<std::uint16_t> usedGlyphIds(const quillet::TrueTypeFont& font, quillet::UsedGlyphs& used,
                                        const uint8_t* data, size_t size) {
    const std::uint32_t spread = font.numGlyphs() + kGlyphsPastTheEnd;
    for (size_t i = size - std::min(size, 2 * kRawGlyphIds); i + 1 < size; i += 2)
        used.emplace(static_cast<std::uint16_t>(((data[i] << 8) | data[i + 1]) % spread), U'?');
    std::vector<std::uint16_t> ids;
    for (const auto& entry : used) ids.push_back(entry.first);
    return ids;
}

// Whatever the font, a subset that is built at all must be a well-formed file.
void checkSubset(const std::vector<std::uint8_t>& subset) {
    if (subset.size() < kSubsetHeaderSize || subset.size() % 4 != 0) __builtin_trap();
    if (quillet::fontChecksum(subset) != kWholeFileChecksum) __builtin_trap();
}

// Each glyph's outline as a typed signature reads it: refused in the font's
// sentence or read within the limits, and raised to cubics segment for
// segment.
void readOutlines(const quillet::TrueTypeFont& font, const std::vector<std::uint16_t>& ids) {
    for (const std::uint16_t id : ids) {
        std::vector<quillet::QuadraticContour> contours;
        try {
            contours = quillet::glyphContours(font, id);
        } catch (const quillet::UserMessageError&) {
            continue;
        }
        std::size_t points = 0;
        for (const auto& contour : contours) points += contour.size();
        if (points > quillet::kMaxGlyphOutlinePoints) __builtin_trap();
        std::size_t segments = 0;
        for (const auto& cubic : quillet::toCubicContours(contours)) segments += cubic.segments.size();
        if (segments > 2 * points) __builtin_trap();
    }
}

void encodeAndSubset(const quillet::TrueTypeFont& font, const uint8_t* data, size_t size) {
    const std::u16string text = textFrom(data, size) + u"\n\r";
    volatile std::size_t sink = quillet::missingCharactersText(quillet::missingCharacters(font, text)).size();
    ask([&] { sink = static_cast<std::size_t>(quillet::measureTextItem(font, text, 12).width); });
    quillet::UsedGlyphs used;
    const std::string encoded = quillet::encodeText(font, used, text);
    std::size_t codePoints = 0;
    for (std::size_t index = 0; index < text.size(); ++codePoints) quillet::nextCodePoint(text, index);
    if (encoded.size() != 2 + 4 * codePoints) __builtin_trap();
    const std::vector<std::uint16_t> ids = usedGlyphIds(font, used, data, size);
    readOutlines(font, ids);
    sink = quillet::subsetTag(ids).size() + quillet::toUnicodeCMap(used).size();
    try {
        checkSubset(quillet::buildSubsetFont(font, ids));
    } catch (const std::out_of_range&) {
    } catch (const std::length_error&) {
    }
    (void)sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkUtf8RoundTrip(data, size);
    std::optional<quillet::TrueTypeFont> font;
    try {
        font.emplace(quillet::parseTrueType(std::vector<std::uint8_t>(data, data + size)));
    } catch (const quillet::UserMessageError&) {
        return 0;
    }
    // A user message from a query would be a bug, so only internal errors are caught there.
    queryFont(*font, data, size);
    encodeAndSubset(*font, data, size);
    return 0;
}
