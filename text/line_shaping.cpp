/*
 * Turns a line of UTF-16 text into glyph runs over a FontSet. shapeLine either gives the primary
 * font the whole line, or splits it into Spans by script, bidi level and chosen font. It then puts
 * the spans in visual order and shapes each one, from the character map for the primary font and
 * with HarfBuzz for fallbacks. clusterStarts and unwritableCharacters reuse these steps for cursor
 * and coverage questions.
 */
#include "text/line_shaping.h"

#include <hb.h>

#include <algorithm>
#include <optional>
#include <set>

#include "text/bidi_levels.h"
#include "text/code_points.h"
#include "text/grapheme_clusters.h"
#include "text/script_runs.h"

namespace quillet {

namespace {

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;

// A stretch of code points drawn in one font, at one level and in one shaping script; first and
// end index the CodePoint vector, not UTF-16 units.
struct Span {
    std::size_t first = 0;  // index of the first character
    std::size_t end = 0;    // one past the last
    std::size_t font = 0;
    std::uint8_t level = 0;
    std::uint32_t script = 0;
};

// Han, kana, Hangul and bopomofo mix in one line of Chinese, Japanese or
// Korean and are shaped alike: one run takes them all, as Han.
std::uint32_t shapingScript(std::uint32_t script) {
    switch (script) {
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_HANGUL:
        case HB_SCRIPT_BOPOMOFO:
            return HB_SCRIPT_HAN;
        default:
            return script;
    }
}

std::optional<std::size_t> firstHaving(FontSet& fonts, const std::vector<std::size_t>& order, char32_t c) {
    for (const std::size_t font : order)
        if (fonts.has(font, c)) return font;
    return std::nullopt;
}

// The font of each character of one stretch of a single script: the first
// font that has all of the script's own characters, else each character's
// first font; shared characters keep that font when it has them.
void chooseFonts(FontSet& fonts, const std::vector<CodePoint>& text,
                 const std::vector<CharacterScript>& scripts, std::size_t first, std::size_t end,
                 std::vector<std::size_t>& chosen) {
    const std::vector<std::size_t> order = fonts.candidates(scriptName(scripts[first].tag));
    // When the stretch has characters of its own script, only they must be in the common font; a
    // stretch of shared characters alone must be covered whole.
    const bool anyOwn = std::any_of(scripts.begin() + first, scripts.begin() + end,
                                    [](const CharacterScript& script) { return !script.shared; });
    std::optional<std::size_t> common;
    for (const std::size_t font : order) {
        bool hasAll = true;
        for (std::size_t i = first; i < end && hasAll; ++i)
            if (!anyOwn || !scripts[i].shared) hasAll = fonts.has(font, text[i].value);
        if (hasAll) {
            common = font;
            break;
        }
    }
    for (std::size_t i = first; i < end; ++i) {
        const char32_t c = text[i].value;
        // A character takes the common font if that font has it. Failing that, a shared character
        // follows the one before it, so a comma stays in its word's font. Otherwise it takes the
        // first font in order that has it, or 0.
        if (common && fonts.has(*common, c))
            chosen[i] = *common;
        else if (i > first && scripts[i].shared && fonts.has(chosen[i - 1], c))
            chosen[i] = chosen[i - 1];
        else
            chosen[i] = firstHaving(fonts, order, c).value_or(0);
    }
}

// Fonts are chosen per stretch of equal script tag. Neighbours are then merged while font, level
// and shaping script all agree, so hiragana and kanji get fonts as separate stretches yet can
// share one Han span.
std::vector<Span> spansOf(FontSet& fonts, const std::vector<CodePoint>& text) {
    const std::vector<CharacterScript> scripts = characterScripts(text);
    const std::vector<std::uint8_t> levels = bidiLevels(text);
    std::vector<std::size_t> chosen(text.size(), 0);
    for (std::size_t first = 0; first < text.size();) {
        std::size_t end = first + 1;
        while (end < text.size() && scripts[end].tag == scripts[first].tag) ++end;
        chooseFonts(fonts, text, scripts, first, end, chosen);
        first = end;
    }
    std::vector<Span> spans;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t script = shapingScript(scripts[i].tag);
        if (!spans.empty() && spans.back().font == chosen[i] && spans.back().level == levels[i] &&
            spans.back().script == script) {
            spans.back().end = i + 1;
            continue;
        }
        spans.push_back({i, i + 1, chosen[i], levels[i], script});
    }
    return spans;
}

// The primary font's glyphs straight from its character map, mirrored and
// reversed in a right-to-left run.
std::vector<ShapedGlyph> mappedGlyphs(const TrueTypeFont& font, const std::vector<CodePoint>& text,
                                      const Span& span, std::uint32_t start) {
    std::vector<ShapedGlyph> glyphs;
    // Glyphs are built in logical order with clusters relative to the run start, then reversed, so
    // in a right-to-left run the clusters descend. A character without a glyph gets glyph 0.
    const bool rightToLeft = span.level % 2 == 1;
    for (std::size_t i = span.first; i < span.end; ++i) {
        const char32_t c = rightToLeft ? mirrored(text[i].value) : text[i].value;
        const std::uint16_t glyph = font.glyphFor(c).value_or(0);
        glyphs.push_back({glyph, font.advanceWidth(glyph), 0, 0, text[i].offset - start});
    }
    if (rightToLeft) std::reverse(glyphs.begin(), glyphs.end());
    return glyphs;
}

std::vector<ShapedGlyph> harfBuzzGlyphs(hb_font_t* font, std::u16string_view line, const Span& span,
                                        std::uint32_t start, std::uint32_t end) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole line goes in with only start..end as the item, so HarfBuzz sees the text around it
    // as context. Clusters come back as line offsets, hence the subtraction of start.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(line.data()),
                        static_cast<int>(line.size()), start, static_cast<int>(end - start));
    hb_buffer_set_direction(buffer, span.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(span.script));
    // Monotone grapheme clustering gives marks their base's cluster and keeps cluster values in
    // text order, which clusterStarts uses to find where glyph clusters begin.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({static_cast<std::uint16_t>(infos[i].codepoint), positions[i].x_advance,
                          positions[i].x_offset, positions[i].y_offset, infos[i].cluster - start});
    hb_buffer_destroy(buffer);
    return glyphs;
}

ShapedRun shapeSpan(FontSet& fonts, std::u16string_view line, const std::vector<CodePoint>& text,
                    const Span& span) {
    const std::uint32_t start = text[span.first].offset;
    // Both are UTF-16 offsets: end is where the next character starts, or the line's length after
    // the last character.
    const auto end = span.end < text.size() ? text[span.end].offset : static_cast<std::uint32_t>(line.size());
    const TrueTypeFont& font = fonts.font(span.font);
    ShapedRun run{span.font,
                  font.unitsPerEm(),
                  span.level % 2 == 1,
                  std::u16string(line.substr(start, end - start)),
                  {},
                  start};
    run.glyphs = span.font == 0 ? mappedGlyphs(font, text, span, start)
                                : harfBuzzGlyphs(fonts.shapingFont(span.font), line, span, start, end);
    return run;
}

// Rule L2 of the bidirectional algorithm on whole runs: from the highest
// level down to the lowest odd one, every stretch of runs at that level or
// above is reversed.
void reorderVisually(std::vector<Span>& spans) {
    if (spans.empty()) return;
    std::uint8_t highest = 0;
    std::uint8_t lowestOdd = UINT8_MAX;
    for (const Span& span : spans) {
        highest = std::max(highest, span.level);
        if (span.level % 2 == 1) lowestOdd = std::min(lowestOdd, span.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto stretch = spans.begin(); stretch != spans.end();) {
            if (stretch->level < level) {
                ++stretch;
                continue;
            }
            auto past =
                std::find_if(stretch, spans.end(), [&](const Span& span) { return span.level < level; });
            std::reverse(stretch, past);
            stretch = past;
        }
    }
}

bool primaryWritesItAlone(FontSet& fonts, const std::vector<CodePoint>& text) {
    return std::all_of(text.begin(), text.end(), [&](const CodePoint& point) {
        return fonts.has(0, point.value) && !needsBidi(point.value);
    });
}

}  // namespace

// Each character is looked up in the candidate order of its own script. has() loads fallbacks on
// the way, so a read failure it meets is then available from FontSet::loadFailure.
std::vector<char32_t> unwritableCharacters(FontSet& fonts, std::u16string_view text) {
    const std::vector<CodePoint> points = codePoints(text);
    const std::vector<CharacterScript> scripts = characterScripts(points);
    std::vector<char32_t> missing;
    std::set<char32_t> seen;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i].value;
        if (c == kLineFeed || c == kCarriageReturn || seen.contains(c)) continue;
        if (!firstHaving(fonts, fonts.candidates(scriptName(scripts[i].tag)), c)) {
            missing.push_back(c);
            seen.insert(c);
        }
    }
    return missing;
}

std::vector<std::size_t> clusterStarts(FontSet& fonts, std::u16string_view line) {
    std::set<std::size_t> shaped;
    // The line is shaped only to learn which offsets begin a glyph cluster. A grapheme start
    // inside a ligature or conjunct carries no glyph and is dropped, which widens the cluster
    // before it; 0 is always kept.
    for (const ShapedRun& run : shapeLine(fonts, line))
        for (const ShapedGlyph& glyph : run.glyphs) shaped.insert(run.start + glyph.cluster);
    std::vector<std::size_t> starts;
    for (const std::size_t start : graphemeStarts(line))
        if (start == 0 || shaped.contains(start)) starts.push_back(start);
    return starts;
}

ShapedLine shapeLine(FontSet& fonts, std::u16string_view line) {
    const std::vector<CodePoint> text = codePoints(line);
    if (text.empty()) return {};
    std::vector<Span> spans;
    // On the fast path the whole line is one span in font 0 at level 0. Its script is 0 because
    // mappedGlyphs never reads it.
    if (primaryWritesItAlone(fonts, text))
        spans.push_back({0, text.size(), 0, 0, 0});
    else
        spans = spansOf(fonts, text);
    // Reordering comes before shaping, so runs come out in drawing order.
    reorderVisually(spans);
    ShapedLine shaped;
    shaped.reserve(spans.size());
    for (const Span& span : spans) shaped.push_back(shapeSpan(fonts, line, text, span));
    return shaped;
}

}  // namespace quillet
