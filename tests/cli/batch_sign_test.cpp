// quillet sign with a CSV or JSON Lines file: one checked copy per row, the
// bad rows refused with their sentence and leaving nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "pdf_builder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The path of the quillet executable comes from the QUILLET_CLI macro, so this file only compiles
// where that macro is defined.
const fs::path kQuillet = QUILLET_CLI;

// A text field "name", a check box "agree" (state "Yes") and a text field
// "code" of at most 3 characters.
std::string form() {
    // The form has three fields, each listed both in AcroForm Fields and in the page's Annots. The
    // check box's appearance dictionary offers only the states Yes and Off, which is why a row
    // answering "maybe" is refused. MaxLen 3 on "code" is why "1234" is refused. Stream 20 draws a
    // filled square for the on state and stream 21 an outline for Off.
    PdfBuilder b;
    b.object(1,
             "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R 12 0 R] /DA (/Helv 0 Tf 0 "
             "g) >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R] >>")
        .object(10, "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [100 700 300 720] /T (name) /FT /Tx >>")
        .object(
            11,
            "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [100 660 114 674] /T (agree) /FT /Btn /V /Off "
            "/AS /Off /AP << /N << /Yes 20 0 R /Off 21 0 R >> >> >>")
        .object(12,
                "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [100 620 300 640] /T (code) /FT /Tx /MaxLen "
                "3 >>")
        .stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 1 1 12 12 re f")
        .stream(21, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 1 1 12 12 re S");
    // The tests compare form.pdf with a second call of form() after a batch run, so this must give
    // the same bytes on every call.
    return b.withXrefTable();
}

// Holds bare file names, not paths, in a sorted set so comparisons ignore the order the directory
// lists them in. directory_iterator throws if the folder does not exist.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Each test gets its own temporary folder holding form.pdf and an empty "out" folder.
class BatchSign : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests check the copies with passesQpdfCheck and pdftotext, so a nonzero exit from
        // either version probe means the tools are missing and the whole test is skipped.
        if (runCommand("qpdf --version").exitCode != 0 || runCommand("pdftotext -v").exitCode != 0)
            GTEST_SKIP() << "qpdf and poppler-utils are installed by scripts/setup.sh";
        writeFile(folder_ / "form.pdf", form());
        // "out" must exist and start empty, because the tests compare its full listing with the
        // copies they expect, and one test expects it to stay empty.
        fs::create_directories(folder_ / "out");
    }

    // The pattern is taken relative to the test folder, and its {column} parts are filled in from
    // each row. `more` is appended with no separator, so it must begin with a space, as " --answer
    // ..." does.
    CommandResult batch(const std::string& rowsFile, const std::string& pattern,
                        const std::string& more = "") {
        return runCommand(quoted(kQuillet) + " sign " + quoted(folder_ / "form.pdf") + " -o " +
                          quoted(folder_ / pattern) + " --answers " + quoted(folder_ / rowsFile) + more);
    }

    TemporaryFolder folder_{"quillet-batch"};
};

}  // namespace

// Data rows are numbered from 1 under the heading: ann 1, bo 2, cy 3, di 4, ../escape 5, the
// second ann 6, short 7, gus 8. Row 2's quoted cell keeps its comma, its doubled quotes become
// single ones, and its agree cell is empty. Row 8's quoted line break stays inside one cell, so
// gus is still a single row. This gives 3 copies and 5 refusals.
TEST_F(BatchSign, BadRowsAreRefusedWithTheirSentenceAndTheOthersWritten) {
    writeFile(folder_ / "rows.csv",
              "file,name,agree,code,extra\n"
              "ann,Ann,Yes,123,x\n"
              "bo,\"Bo, \"\"B\"\"\",,12,x\n"
              "cy,Cy,maybe,1,x\n"       // not an option of the check box
              "di,Di,Yes,1234,x\n"      // longer than MaxLen
              "../escape,Ed,Yes,1,x\n"  // would leave the output folder
              "ann,Fay,Yes,1,x\n"       // the name of row 1's copy
              "short,row\n"             // the wrong number of cells
              "gus,\"Gus\nSecond\",Yes,9,x\n");
    const CommandResult result = batch("rows.csv", "out/{file}.pdf");
    // Any refused row makes the exit code 1, even though the good rows' copies are still written.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("The form has no field named \"extra\"; its answer was left out."),
              std::string::npos);
    // The "file" column only fills {file} in the pattern, so it must never be reported as a
    // missing field.
    EXPECT_EQ(result.output.find("\"file\""), std::string::npos)
        << "a column naming the copy is not an answer";
    for (const std::string line : {
             "3 copies written; 5 rows refused:\n",
             "  row 3: \"maybe\" is not an option of \"agree\".\n",
             "  row 4: \"code\" allows at most 3 characters.\n",
             "  row 5: The output name would leave its folder: {file} is \"../escape\".\n",
             "  row 6: Its copy would have the same name as the copy of row 1.\n",
             "  row 7: Row 7 has 2 cells where the heading names 5 columns.\n",
         })
        EXPECT_NE(result.output.find(line), std::string::npos) << line << "in:\n" << result.output;
    // Refused rows leave no file behind. Row 6 is refused rather than written over row 1's
    // ann.pdf, so exactly three copies exist.
    EXPECT_EQ(filesIn(folder_ / "out"), (std::set<std::string>{"ann.pdf", "bo.pdf", "gus.pdf"}));
    // Row 5's pattern, out/../escape.pdf, resolves to escape.pdf in the test folder itself, so
    // that is where a copy that escaped would land.
    EXPECT_FALSE(fs::exists(folder_ / "escape.pdf"));
    for (const std::string copy : {"ann.pdf", "bo.pdf", "gus.pdf"})
        EXPECT_TRUE(passesQpdfCheck(folder_ / "out" / copy));
    // pdftotext shows whether the unquoted CSV cell reached the page as `Bo, "B"`.
    const std::string text = runCommand("pdftotext " + quoted(folder_ / "out" / "bo.pdf") + " -").output;
    EXPECT_NE(text.find("Bo, \"B\""), std::string::npos) << text;
}

// Each JSON object's keys act as column names. Row 2's {file} of "form" makes the output
// folder/form.pdf, which is the input itself, so that row is refused while rows 1 and 3 are
// written.
TEST_F(BatchSign, JsonLinesRowsAndOutputNamesThatWouldHitTheInput) {
    writeFile(folder_ / "rows.jsonl",
              "{\"name\":\"Ann\",\"file\":\"ann\"}\n"
              "{\"name\":\"Bo\",\"file\":\"form\"}\n"
              "{\"name\":\"Cy\",\"file\":\"cy\"}\n");
    const CommandResult result = batch("rows.jsonl", "{file}.pdf");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(
                  "  row 2: Its copy would be written over the input file, which is never changed.\n"),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(passesQpdfCheck(folder_ / "ann.pdf"));
    EXPECT_TRUE(passesQpdfCheck(folder_ / "cy.pdf"));
    // The input must be left byte for byte as form() builds it.
    EXPECT_EQ(readFile(folder_ / "form.pdf"), form());
}

// With two rows and a fixed name like out/one.pdf, both copies would share one name. The run is
// refused before anything is written, so "out" stays empty.
TEST_F(BatchSign, ManyRowsNeedAPatternAndAllGoodRowsExitCleanly) {
    writeFile(folder_ / "rows.csv", "name\nAnn\nBo\n");
    const CommandResult fixed = batch("rows.csv", "out/one.pdf");
    EXPECT_EQ(fixed.exitCode, 1);
    EXPECT_NE(fixed.output.find("give the copies a name pattern"), std::string::npos) << fixed.output;
    EXPECT_TRUE(filesIn(folder_ / "out").empty());

    // The single quotes keep "Given here" as one shell word. The pattern still reads each row's
    // own name cell (Ann, Bo) while --answer sets the field's value for every row.
    const CommandResult good = batch("rows.csv", "out/{name}.pdf", " --answer 'name=Given here'");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("2 copies written.\n"), std::string::npos) << good.output;
    // runCommand captures the output, so the tool is not writing to a terminal and must print no
    // progress line.
    EXPECT_EQ(good.output.find(" of 2 rows done"), std::string::npos) << "no progress line off a terminal";
    EXPECT_EQ(filesIn(folder_ / "out"), (std::set<std::string>{"Ann.pdf", "Bo.pdf"}));
    const std::string text = runCommand("pdftotext " + quoted(folder_ / "out" / "Bo.pdf") + " -").output;
    EXPECT_NE(text.find("Given here"), std::string::npos) << "--answer overrides every row:\n" << text;
}
