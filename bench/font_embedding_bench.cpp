// Time to build the PublicSans subset and its font objects for 100 distinct
// glyphs, and the bytes the embedded font adds to a file for one short line.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <set>

#include "pdf/read/parse_pdf.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/pdf_update.h"
#include "pdf/write/sample_document.h"
#include "unicode/utf_conversion.h"

namespace {

using namespace quillet;

std::vector<std::uint8_t> publicSans() {
    std::ifstream in(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An ordinary document, so that the copy is an incremental update that keeps every new object.
const std::string kDocument = buildSampleDocument();

// 100 characters that PublicSans draws with 100 different glyphs.
std::u16string hundredGlyphs(const TrueTypeFont& font) {
    std::u16string text;
    std::set<std::uint16_t> glyphs;
    for (char16_t c = 0x21; glyphs.size() < 100 && c < 0x2000; ++c)
        if (auto glyph = font.glyphFor(c); glyph && glyphs.insert(*glyph).second) text += c;
    return text;
}

void SubsetAndFontObjectsFor100Glyphs(benchmark::State& state) {
    const auto fontBytes = publicSans();
    auto document = parsePdf(kDocument);
    EmbeddedFont probe(fontBytes);
    const std::u16string text = hundredGlyphs(probe.font());
    for (auto _ : state) {
        state.PauseTiming();
        EmbeddedFont font(fontBytes);
        PdfUpdate update(*document);
        font.fontReference(update);
        encodeText(font, text);
        state.ResumeTiming();
        font.writeFontObjects(update);
        benchmark::DoNotOptimize(update.objects());
    }
}
BENCHMARK(SubsetAndFontObjectsFor100Glyphs)->Unit(benchmark::kMicrosecond);

void BytesAddedForOneLine(benchmark::State& state) {
    const auto fontBytes = publicSans();
    auto document = parsePdf(kDocument);
    size_t added = 0;
    for (auto _ : state) {
        EmbeddedFont font(fontBytes);
        PdfUpdate withFont(*document), without(*document);
        font.fontReference(withFont);
        without.addObject(PdfNull::instance());
        encodeText(font, utf8ToUtf16("Jane Q. Public 18 Nov 2026"));
        font.writeFontObjects(withFont);
        added = withFont.write().size() - without.write().size();
    }
    state.counters["bytes_added"] = static_cast<double>(added);
}
BENCHMARK(BytesAddedForOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
