// The rows of a batch: CSV and JSON Lines files, and the copies' names the
// output pattern gives them.
#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "formdata/csv_rows.h"
#include "formdata/json_answers.h"
#include "formdata/output_pattern.h"

using namespace quillet;

namespace {

// One line per row: its number, then ! and the problem if it has one, then each cell as
// [name=value].
std::string describe(const std::vector<AnswerRow>& rows) {
    std::string text;
    for (const AnswerRow& row : rows) {
        text += std::to_string(row.number) + ":";
        if (row.problem) text += "!" + *row.problem;
        for (const GivenAnswer& cell : row.cells) text += "[" + cell.name + "=" + cell.value + "]";
        text += "\n";
    }
    return text;
}

}  // namespace

// Expected: the byte-order mark is not part of the first heading, and quoted cells keep commas,
// doubled quotes and line breaks. The blank line is skipped without taking a number, and rows of
// the wrong width become problems instead of errors.
TEST(CsvRows, ReadsQuotedCellsLineEndsAndRowsOfTheWrongWidth) {
    const std::string csv =
        "\xEF\xBB\xBFname,notes,city\r\n"
        "Ann,\"one, two\",Paris\r\n"
        "\"Bo \"\"B\"\"\",\"line\nbreak\",\n"
        "\n"
        "Cy,short\n"
        "Di,x,y,z\n"
        "Ed,,\"Z\xC3\xBCrich\"";
    EXPECT_EQ(describe(readCsvRows(csv)),
              "1:[name=Ann][notes=one, two][city=Paris]\n"
              "2:[name=Bo \"B\"][notes=line\nbreak][city=]\n"
              "3:!Row 3 has 2 cells where the heading names 3 columns.\n"
              "4:!Row 4 has 4 cells where the heading names 3 columns.\n"
              "5:[name=Ed][notes=][city=Z\xC3\xBCrich]\n");
    // No heading at all throws, while a heading with no rows gives no rows.
    EXPECT_THROW(readCsvRows(""), UserMessageError);
    EXPECT_EQ(describe(readCsvRows("a,b\n")), "");
}

TEST(JsonLinesRows, ReadsOneObjectALineAndMarksTheLinesThatAreNot) {
    // The blank line takes no number, so the cut-off object is row 2. Cells come back in name
    // order, with the number 2 as text.
    const std::string lines = "{\"name\":\"Ann\"}\n\n{\"name\":\n{\"name\":\"Bo\",\"n\":2}\r\n[1]";
    EXPECT_EQ(describe(readJsonLinesRows(lines)),
              "1:[name=Ann]\n"
              "2:!Row 2 is not a JSON object of field names and their answers as text.\n"
              "3:[n=2][name=Bo]\n"
              "4:!Row 4 is not a JSON object of field names and their answers as text.\n");
}

// Each {name} takes that cell's value. A value that is empty, a dot, two dots or holds a slash or
// backslash throws instead of producing a path, and so does a name the row lacks.
TEST(OutputPattern, FillsPlaceholdersAndRefusesNamesLeavingTheFolder) {
    const GivenAnswers row = {{"name", "Ann Lee"}, {"id", "7"},   {"up", ".."}, {"slash", "a/b"},
                              {"back", "a\\b"},    {"empty", ""}, {"dot", "."}};
    EXPECT_EQ(outputNameFor("out/{name}-{id}.pdf", row), "out/Ann Lee-7.pdf");
    EXPECT_EQ(outputNameFor("out/plain.pdf", row), "out/plain.pdf");
    EXPECT_TRUE(isOutputPattern("out/{name}.pdf"));
    EXPECT_FALSE(isOutputPattern("out/name}{.pdf"));
    for (const std::string pattern : {"out/{up}/x.pdf", "out/{slash}.pdf", "out/{back}.pdf",
                                      "out/{empty}.pdf", "{dot}", "out/{missing}.pdf"})
        EXPECT_THROW(outputNameFor(pattern, row), UserMessageError) << pattern;
}
