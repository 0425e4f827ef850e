// Parses arbitrary bytes as a TrueType font and, when that succeeds, asks the
// font every question the rest of the application may ask.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/user_message_error.h"
#include "fonts/truetype_font.h"

namespace {

// Every 16-bit glyph id at most; beyond numGlyphs only a couple, to keep each input fast.
constexpr std::uint32_t kGlyphIdCount = 65536;
constexpr std::uint32_t kGlyphsPastTheEnd = 2;
constexpr std::size_t kTextUnits = 64;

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<quillet::TrueTypeFont> font;
    try {
        font.emplace(quillet::parseTrueType(std::vector<std::uint8_t>(data, data + size)));
    } catch (const quillet::UserMessageError&) {
        return 0;
    }
    // A user message from a query would be a bug, so only internal errors are caught there.
    queryFont(*font, data, size);
    return 0;
}
