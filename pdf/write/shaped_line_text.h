#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/write/embedded_font.h"

namespace quillet {

// The name under which the content finds a font (0 is PublicSans) in its
// resources; the caller adds the font there.
using FontResourceName = std::function<std::string(std::size_t font)>;

// The operators that show one line (no line breaks) inside a text object
// whose font is PublicSans at `size`, the line's left end on the baseline at
// (x, baseline) of text space. A line PublicSans writes alone gives exactly
// "1 0 0 1 x baseline Tm <glyphs> Tj "; any other line is shaped, each run
// shown in its font and positioned as shaped, each glyph standing for its
// share of its cluster's characters. A line with right-to-left text is
// wrapped whole in an ActualText that gives readers the typed order; in
// other lines, a run whose glyphs do not give its characters back in order
// has an ActualText of its own. The text object's font is PublicSans again
// afterwards. The caller refuses
// text no font has first.
std::string showLine(EmbeddedFont& fonts, const FontResourceName& resource, std::u16string_view line,
                     double size, double x, double baseline);

// The line as a comb field shows it: one cluster to a cell of `cellWidth`
// points, centred in it, the first cell's left end at 0 and the baseline at
// `baseline`. The cells take the clusters in the order they are drawn (a
// right-to-left word fills them from its last letter), and a line with
// right-to-left text is read through one ActualText, as in showLine. A line
// PublicSans writes alone shows each cluster as showLine does.
std::string showCells(EmbeddedFont& fonts, const FontResourceName& resource, std::u16string_view line,
                      double size, double cellWidth, double baseline);

// Where each cluster of the line starts (LineShaper::clusterStarts); without
// a shaper, each character.
std::vector<std::size_t> clusterStarts(EmbeddedFont& fonts, std::u16string_view line);

// The width in points of one line at `size`, shaped as showLine shows it.
double lineWidth(EmbeddedFont& fonts, std::u16string_view line, double size);

// Why a text cannot be written with the save's fonts.
struct Unwritable {
    // The first few characters no font has, for the caller's sentence ("😀 ").
    std::string characters;
    // The error of a font the text needs that could not be read; when
    // given, it is raised instead of naming the characters.
    std::optional<UserMessageError> fontFailure;
};

// Nothing when every character of the text can be written.
std::optional<Unwritable> unwritable(EmbeddedFont& fonts, std::u16string_view text);

}  // namespace quillet
