// Text beyond Latin against the Latin path, in one run: one 40-character
// line shaped and encoded with the fonts already open; the first text of a
// session that needs the Chinese font (the font opened, the line shaped);
// and the bytes a saved copy grows by for one line of each.
//   build/bench/script_text_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "pdf/write/sample_document.h"
#include "pdf/write/save_pipeline.h"
#include "pdf/write/shaped_line_text.h"
#include "text/font_set_shaper.h"
#include "text/shipped_fonts.h"
#include "unicode/utf_conversion.h"

namespace {

using namespace quillet;

std::vector<std::uint8_t> publicSansBytes() {
    std::ifstream in(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const TrueTypeFont> publicSans() {
    static const auto font = std::make_shared<const TrueTypeFont>(parseTrueType(publicSansBytes()));
    return font;
}

std::shared_ptr<LineShaper> freshShaper() {
    return std::make_shared<FontSetShaper>(std::make_shared<FontSet>(
        publicSans(),
        shippedFallbackFonts(std::filesystem::path(QUILLET_BINARY_DIR) / "data" / kFallbackFontFolder)));
}

// The shipped fonts with Debian's Noto Nastaliq Urdu in place of Naskh, to
// weigh one against the other for Urdu.
std::shared_ptr<LineShaper> nastaliqShaper() {
    std::vector<FallbackFont> fonts =
        shippedFallbackFonts(std::filesystem::path(QUILLET_BINARY_DIR) / "data" / kFallbackFontFolder);
    for (FallbackFont& font : fonts)
        if (font.name == "Noto Naskh Arabic")
            font = {"Noto Nastaliq Urdu",
                    "/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Regular.ttf",
                    0,
                    {"Arab"}};
    return std::make_shared<FontSetShaper>(std::make_shared<FontSet>(publicSans(), fonts));
}

// Lines of 40 characters.
const char* const kLines[] = {
    "Jane Q. Public, 18 Nov 2026, London SW1A",                                    // Latin: PublicSans alone
    "Ярослава Петрова, Москва, ул. Тверская 7",                                    // Cyrillic
    "محمد عبد الله، شارع الملك فهد، الرياض 2026",                                  // Arabic
    "नमस्ते, मेरा नाम प्रिया शर्मा है, नई दिल्ली",                                        // Devanagari
    "北京市海淀区中关村大街二十七号院三号楼十二层一二零五室北京市海淀区中关村大",  // Han
};
const char* const kLineNames[] = {"Latin", "Cyrillic", "Arabic", "Devanagari", "Han"};

// Warm: the fonts are open and have shaped the line once.
void ShapeAndEncodeLine(benchmark::State& state) {
    const std::u16string line = utf8ToUtf16(kLines[state.range(0)]).substr(0, 40);
    EmbeddedFont fonts(publicSansBytes(), freshShaper());
    const FontResourceName resource = [](std::size_t font) { return "F" + std::to_string(font); };
    benchmark::DoNotOptimize(showLine(fonts, resource, line, 12, 0, 0));
    for (auto _ : state) benchmark::DoNotOptimize(showLine(fonts, resource, line, 12, 0, 0));
    state.SetLabel(kLineNames[state.range(0)]);
}
BENCHMARK(ShapeAndEncodeLine)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A new session's fonts (PublicSans already read, as the editor has it
// before any text): the first line, opening what it needs.
void FirstTextOfSession(benchmark::State& state) {
    const std::u16string line = utf8ToUtf16(state.range(0) == 0 ? "Jane Q. Public" : "北京市海淀区中关村");
    for (auto _ : state) {
        EmbeddedFont fonts(publicSansBytes(), freshShaper());
        const FontResourceName resource = [](std::size_t font) { return "F" + std::to_string(font); };
        benchmark::DoNotOptimize(showLine(fonts, resource, line, 12, 0, 0));
    }
    state.SetLabel(state.range(0) == 0 ? "Latin" : "Chinese");
}
BENCHMARK(FirstTextOfSession)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The bytes the sample document's saved copy grows by for one text item.
void CopyGrowthForOneLine(benchmark::State& state) {
    const char* const urdu = "میرا نام عائشہ ہے، لاہور پاکستان";
    const char* const texts[] = {"Jane Q. Public", "北京市海淀区中关村大", "محمد عبد الله، شارع الملك فهد",
                                 urdu, urdu};
    const char* const names[] = {"Latin", "10 Chinese characters", "one Arabic line", "one Urdu line, Naskh",
                                 "one Urdu line, Nastaliq"};
    const std::string document = buildSampleDocument();
    std::size_t grown = 0;
    for (auto _ : state) {
        SaveRequest request;
        request.documentBytes = FileBytes(document);
        request.fontBytes = publicSansBytes();
        request.shaper = state.range(0) == 4 ? nastaliqShaper() : freshShaper();
        request.records.push_back(TextDraw{0, 72, 500, texts[state.range(0)]});
        grown = runSave(request).bytes.size() - document.size();
    }
    state.counters["bytes_added"] = static_cast<double>(grown);
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(CopyGrowthForOneLine)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
