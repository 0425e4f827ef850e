// Takes arbitrary bytes as UTF-16 text (little-endian units: lone surrogates,
// bidi controls and every script included) and splits it into lines, names
// what no font writes, and shapes each line with the fonts that come with the
// program, checking that every run stands for its own characters and that
// the line's clusters cut it in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "errors/user_message_error.h"
#include "text/line_shaping.h"
#include "text/shipped_fonts.h"

namespace {

// Longer lines add nothing but time.
constexpr std::size_t kMaxUnits = 4096;

quillet::FontSet& fonts() {
    static quillet::FontSet set = [] {
        std::ifstream in(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf",
                         std::ios::binary);
        auto primary = std::make_shared<const quillet::TrueTypeFont>(
            quillet::parseTrueType({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}));
        return quillet::FontSet(
            primary, quillet::shippedFallbackFonts(std::filesystem::path(QUILLET_BINARY_DIR) / "data" /
                                                   quillet::kFallbackFontFolder));
    }();
    return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size && text.size() < kMaxUnits; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    quillet::unwritableCharacters(fonts(), text);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
        std::size_t characters = 0;
        for (const quillet::ShapedRun& run : quillet::shapeLine(fonts(), line)) {
            characters += run.text.size();
            for (const quillet::ShapedGlyph& glyph : run.glyphs)
                if (glyph.cluster >= run.text.size()) std::abort();
        }
        if (characters != line.size()) std::abort();
        // Clusters start at 0, ascend and stay inside the line.
        const std::vector<std::size_t> starts = quillet::clusterStarts(fonts(), line);
        if (!line.empty() && (starts.empty() || starts[0] != 0)) std::abort();
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (starts[i] >= line.size() || (i > 0 && starts[i] <= starts[i - 1])) std::abort();
        start = end + 1;
    }
    return 0;
}
