// Answers laid out by cluster, what a reader takes for one letter: a comb
// field's cells and the lines of a multiline field never cut one.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "script_fixtures.h"
#include "unicode/utf_conversion.h"

namespace quillet {
namespace {

using testing_support::quoted;
using testing_support::runCommand;

// cellsUsed divides each x by this and truncates, so x from 0 up to 19.99 falls in cell 0 and x 45
// falls in cell 2.
constexpr double kCell = 20;  // the comb's 5 cells over 100 points

std::string filled(const std::string& field, const std::string& answer) {
    return runSave(combAndNotesRequest(field, answer)).bytes;
}

// The cells in which the appearance places text: the cell of every text
// matrix it sets.
std::set<int> cellsUsed(const std::string& content) {
    // Only pure translations "1 0 0 1 x y Tm" match, and the first group captures x.
    static const std::regex matrix(R"(1 0 0 1 (-?[0-9.]+) -?[0-9.]+ Tm)");
    std::set<int> cells;
    for (std::sregex_iterator it(content.begin(), content.end(), matrix), end; it != end; ++it)
        cells.insert(static_cast<int>(std::stod((*it)[1]) / kCell));
    return cells;
}

// The set {0, ..., count-1}: an answer of n clusters must fill exactly the first n cells, e.g. 3
// gives {0, 1, 2}.
std::set<int> firstCells(int count) {
    std::set<int> cells;
    for (int i = 0; i < count; ++i) cells.insert(i);
    return cells;
}

TEST(ClusterLayout, CombCellsTakeOneClusterEach) {
    struct Case {
        const char* name;
        std::string answer;
        int cells;  // 0: refused
    };
    const Case cases[] = {
        {"digits", "12345", 5},
        {"a letter with a combining accent", "Zoe\xCC\x81", 3},
        {"Devanagari conjuncts with vowel signs", "नमस्ते", 3},
        {"Bengali vowel sign and sign", "বাংলা", 2},
        {"Hangul", "한국", 2},
        {"Arabic, joined letters", "محمد", 4},
        {"Chinese", "北京", 2},
        {"more clusters than cells", "123456", 0},
        {"more clusters than cells, beyond Latin", "क्षत्रियक्षत्रिय", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cells == 0) {
            // The inner catch checks that the message starts with the sentence (rfind at 0 is a
            // prefix test) and then rethrows, so EXPECT_THROW still sees the UserMessageError.
            EXPECT_THROW(
                {
                    try {
                        filled("code", c.answer);
                    } catch (const UserMessageError& error) {
                        EXPECT_EQ(error.message().rfind("\"code\" has 5 boxes; this answer needs ", 0), 0u)
                            << error.message();
                        throw;
                    }
                },
                UserMessageError);
            continue;
        }
        const std::string content = appearanceOf(filled("code", c.answer), 10);
        // Equal sets mean each cluster got one cell of its own. Two glyphs of one cluster split
        // across cells would use an extra cell, and a skipped cell would leave a gap.
        EXPECT_EQ(cellsUsed(content), firstCells(c.cells)) << content;
    }
}

// The lines a reader finds in the copy's multiline field, top to bottom.
std::vector<std::string> linesRead(const std::string& copy) {
    // pdftotext reads only a cropped region of the page, so only the multiline field's text comes
    // back.
    testing_support::TemporaryFolder folder("cluster-lines");
    testing_support::writeFile(folder / "copy.pdf", copy);
    const std::string text =
        runCommand("pdftotext -x 100 -y 192 -W 64 -H 300 " + quoted(folder / "copy.pdf") + " -", false)
            .output;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits the output at each newline and keeps neither empty lines nor those starting with a
    // form feed. A last piece with no newline after it is dropped.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start && text[start] != '\f') lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(ClusterLayout, AWordWiderThanTheFieldBreaksBetweenClusters) {
    const std::string cases[] = {
        "क्षत्रियक्षत्रियक्षत्रिय",
        "北京市海淀区北京市海淀区北京市",
        "Supercalifragilistic",
    };
    for (const std::string& answer : cases) {
        SCOPED_TRACE(answer);
        const std::vector<std::string> lines = linesRead(filled("notes", answer));
        ASSERT_GT(lines.size(), 1u) << "a word wider than the field takes several lines";
        // Cluster starts are UTF-16 offsets into the answer. Each line's offset is the UTF-16
        // length of the lines before it, and that offset must be one of these starts.
        const std::vector<std::size_t> starts = shippedFontsShaper()->clusterStarts(utf8ToUtf16(answer));
        std::string joined;
        for (const std::string& line : lines) {
            const std::size_t at = utf8ToUtf16(joined).size();
            EXPECT_TRUE(std::find(starts.begin(), starts.end(), at) != starts.end())
                << "a line starts inside a cluster: " << line;
            joined += line;
        }
        // The lines joined must give the answer back, so a break may neither lose characters nor
        // add a space or a hyphen.
        EXPECT_EQ(joined, answer);
    }
}

}  // namespace
}  // namespace quillet
