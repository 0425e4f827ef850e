// Files whose structure is wrong in ways the reader meets only when it reads
// a value: quillet info and quillet sign answer with a sentence and exit 1
// (or, where the repair mends the file, work), never with an internal error.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <filesystem>

#include "pdf_builder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The path of the quillet executable comes from the QUILLET_CLI macro.
const fs::path kQuillet = QUILLET_CLI;

// One indirect object: its number and the text of its body.
struct Part {
    int64_t number;
    std::string body;
};

// A one-page form: catalog 1, pages 2, page 3, one text field 4; `change`
// replaces an object's body.
std::string formWith(const Part& change) {
    // Only the body whose number matches `change` is swapped out. formWith({0, ""}) therefore
    // returns the unchanged form, since no object 0 exists.
    std::vector<Part> parts = {
        {1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>"},
        {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
        {3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>"},
        {4, "<< /Type /Annot /Subtype /Widget /T (name) /FT /Tx /Rect [100 700 300 720] /P 3 0 R >>"},
    };
    PdfBuilder b;
    for (const Part& part : parts)
        b.object(part.number, part.number == change.number ? change.body : part.body);
    // A number above 4 adds a new object instead of replacing one. Number 5 also becomes the
    // trailer's Root, which is how the "root an array" case puts an array where the catalog should
    // be.
    if (change.number > 4) b.object(change.number, change.body);
    return b.withXrefTable(change.number == 5 ? "/Root 5 0 R" : "/Root 1 0 R");
}

// Entries of a cross-reference stream with widths 1 2 1.
std::string packed(const std::vector<std::array<size_t, 3>>& entries) {
    // Each entry becomes 4 bytes to match /W [1 2 1]: the type, the second field big-endian in two
    // bytes, and the third field in one byte. For example {1, 300, 0} becomes 0x01 0x01 0x2C 0x00.
    // The casts keep only the low 8 bits, so a second field above 65535 or a type or third field
    // above 255 does not fit.
    std::string data;
    for (const auto& [type, second, third] : entries) {
        data.push_back(static_cast<char>(type));
        data.push_back(static_cast<char>((second >> 8) & 0xFF));
        data.push_back(static_cast<char>(second & 0xFF));
        data.push_back(static_cast<char>(third));
    }
    return data;
}

// The page tree inside object stream 5, whose dictionary and data are given;
// object stream 6 holds object stream 5 when `nested`, so that each needs the
// other.
std::string objectStreamFile(const std::string& streamEntries, const std::string& data, bool nested = false) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.stream(5, "/Type /ObjStm " + streamEntries, data);
    // The header "5 0 " is 4 characters, which is why /First 4 points at "<< >>".
    b.stream(6, "/Type /ObjStm /N 1 /First 4", "5 0 << >>");
    const size_t xref = b.size();
    std::vector<std::array<size_t, 3>> entries = {
        {0, 0, 255},           {1, b.offsetOf(1), 0}, {2, 5, 0},   {2, 5, 1}, {0, 0, 0},
        {1, b.offsetOf(5), 0}, {1, b.offsetOf(6), 0}, {1, xref, 0}};
    if (nested) entries[5] = {2, 6, 0};
    b.stream(7, "/Type /XRef /Size 8 /W [1 2 1] /Root 1 0 R", packed(entries));
    return b.finish(xref);
}

// The header "2 0 3 45 " is 9 characters, matching the /First 9 the cases give. The "not numbers"
// case keeps substr(8), from the space onwards, so "x 0 y 45" keeps that same 9-character length.
const std::string kPageTree =
    "2 0 3 45 << /Type /Pages /Kids [3 0 R] /Count 1 >> "
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";

struct Case {
    const char* name;
    std::string bytes;
};

// The damage in each case is a value of the wrong type where the reader expects another, for
// example a name where a number belongs. A wrong root, bad object stream filters, a non-numeric
// object stream header and object streams nested in each other round the set out.
std::vector<Case> damagedFiles() {
    const std::string page = "<< /Type /Page /Parent 2 0 R /Annots [4 0 R] ";
    const std::string widget = "<< /Type /Annot /Subtype /Widget /T (name) /P 3 0 R ";
    return {
        {"page box of names", formWith({3, page + "/MediaBox [/a 0 612 792] >>"})},
        {"rotation a name", formWith({3, page + "/MediaBox [0 0 612 792] /Rotate /x >>"})},
        {"page type a number", formWith({3, "<< /Type 5 /Parent 2 0 R /MediaBox [0 0 612 792] >>"})},
        {"field type a number", formWith({4, widget + "/FT 5 /Rect [100 700 300 720] >>"})},
        {"field flags a name", formWith({4, widget + "/FT /Tx /Ff /x /Rect [100 700 300 720] >>"})},
        {"quadding a string", formWith({4, widget + "/FT /Tx /Q (x) /Rect [100 700 300 720] >>"})},
        {"annotation flags a name", formWith({4, widget + "/FT /Tx /F /Print /Rect [100 700 300 720] >>"})},
        {"maximum length a string",
         formWith({4, widget + "/FT /Tx /MaxLen (abc) /Rect [100 700 300 720] >>"})},
        {"rectangle of names", formWith({4, widget + "/FT /Tx /Rect [/a /b /c /d] >>"})},
        {"field kids of numbers", formWith({4, widget + "/FT /Tx /Kids [1 2 3] /Rect [100 700 300 720] >>"})},
        {"root an array", formWith({5, "[1 0 R]"})},
        {"object stream filters of numbers", objectStreamFile("/N 2 /First 9 /Filter [1 2 3]", kPageTree)},
        {"object stream header not numbers",
         objectStreamFile("/N 2 /First 9", "x 0 y 45" + kPageTree.substr(8))},
        {"object streams holding each other", objectStreamFile("/N 2 /First 9", kPageTree, true)},
    };
}

// For each case both commands must end in success, which a repair can give, or exit 1. Exit 1 must
// come with no "Internal error", a single line of output and no signed file.
TEST(DamagedFiles, AnswerWithASentenceNeverAnInternalError) {
    const TemporaryFolder folder("quillet-damaged");
    for (const Case& c : damagedFiles()) {
        const fs::path input = folder.path() / "damaged.pdf";
        writeFile(input, c.bytes);
        const fs::path output = folder.path() / "signed.pdf";
        // This removes a signed.pdf left by an earlier case that signed successfully, so the check
        // below only sees this case's result.
        fs::remove(output);
        for (const std::string& command :
             {"info " + quoted(input),
              "sign " + quoted(input) + " -o " + quoted(output) + " --check 1:10,10"}) {
            const CommandResult result = runCommand(quoted(kQuillet) + " " + command);
            EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << c.name << ": " << command << "\n"
                                                                      << result.output;
            if (result.exitCode == 0) continue;
            EXPECT_EQ(result.output.find("Internal error"), std::string::npos) << c.name << "\n"
                                                                               << result.output;
            // Exactly one newline means the whole output is a single sentence.
            EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << c.name << "\n"
                                                                                       << result.output;
            EXPECT_FALSE(fs::exists(output)) << c.name;
        }
    }
}

// The message must name the exact entry with the wrong type: FT holds the number 5 where a name is
// expected.
TEST(DamagedFiles, NameWhatIsWrong) {
    const TemporaryFolder folder("quillet-damaged");
    const fs::path input = folder.path() / "damaged.pdf";
    writeFile(input,
              formWith({4, "<< /Type /Annot /Subtype /Widget /T (name) /P 3 0 R /FT 5 /Rect [1 2 3 4] >>"}));
    const CommandResult result = runCommand(quoted(kQuillet) + " info " + quoted(input));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "This PDF is damaged and cannot be read: FT is not a name.\n");
}

}  // namespace

// A field tree that reaches its one widget through 2^25 paths (each level's
// Kids names the same child twice): it has few nodes, and the file opens,
// draws and signs as any other, the widget showing its stored appearance.
TEST(HostileForms, RepeatedFieldNodesOpenDrawAndSign) {
    // Objects 10 to 34 are the 25 levels, and each level's Kids lists the next object twice. Level
    // n's Parent is object 9+n, and the leaf widget is object 35. That gives 2^25 = 33,554,432
    // paths to the leaf, through only 26 field objects. The page's Annots lists only the leaf.
    constexpr int kLevels = 25;
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R] >> >>");
    b.object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" +
                    std::to_string(10 + kLevels) + " 0 R] >>");
    for (int level = 0; level < kLevels; ++level) {
        const std::string kid = std::to_string(11 + level) + " 0 R";
        const std::string parent = level ? " /Parent " + std::to_string(9 + level) + " 0 R" : "";
        b.object(10 + level,
                 "<< /T (l" + std::to_string(level) + ")" + parent + " /Kids [" + kid + " " + kid + "] >>");
    }
    b.stream(4, "/Type /XObject /Subtype /Form /BBox [0 0 200 20]", "0 0 0 rg 0 0 200 20 re f");
    b.object(10 + kLevels,
             "<< /Type /Annot /Subtype /Widget /T (leaf) /FT /Tx /V (stored) /Rect [100 700 300 720] "
             "/P 3 0 R /AP << /N 4 0 R >> /Parent " +
                 std::to_string(9 + kLevels) + " 0 R >>");
    const TemporaryFolder folder("quillet-hostile");
    const fs::path input = folder / "repeated.pdf";
    writeFile(input, b.withXrefTable());

    const CommandResult info = runCommand(quoted(kQuillet) + " info " + quoted(input));
    EXPECT_EQ(info.exitCode, 0) << info.output;
    // The leaf's full name joins the level names with dots, starting l0.l1.l2.
    EXPECT_NE(info.output.find("\"name\":\"l0.l1.l2"), std::string::npos) << info.output;

    const fs::path image = folder / "page.png";
    const CommandResult render =
        runCommand(quoted(kQuillet) + " render " + quoted(input) + " --page 1 -o " + quoted(image));
    ASSERT_EQ(render.exitCode, 0) << render.output;
    QImage drawn(QString::fromStdString(image.string()));
    ASSERT_FALSE(drawn.isNull());
    // The stored appearance is a black bar at (100, 72) from the top, 200 × 20 points.
    const QPoint insideBar(drawn.width() * 200 / 612, drawn.height() * 82 / 792);
    EXPECT_LT(qGray(drawn.pixel(insideBar)), 64);

    const CommandResult sign = runCommand(quoted(kQuillet) + " sign " + quoted(input) + " -o " +
                                          quoted(folder / "signed.pdf") + " --check 1:50,50");
    EXPECT_EQ(sign.exitCode, 0) << sign.output;
}

// A trailer whose Size passes the largest object number PDF allows: the
// signed and locked copy numbers its objects after those the file has, so
// that other readers read it and draw its page.
TEST(DamagedFiles, ACraftedSizeDoesNotNumberTheCopysObjects) {
    // The unchanged form has objects 0 to 4, so its trailer reads "/Size 5 ", 8 characters long.
    // If that text were absent, find would return npos and replace would throw std::out_of_range.
    std::string input = formWith({0, ""});
    input.replace(input.find("/Size 5 "), 8, "/Size 2147483648 ");
    const TemporaryFolder folder("quillet-crafted-size");
    writeFile(folder / "in.pdf", input);
    const CommandResult sign =
        runCommand(quoted(kQuillet) + " sign " + quoted(folder / "in.pdf") + " -o " +
                   quoted(folder / "out.pdf") + " --answer name=Ada --text 1:100,100:Hello --lock");
    ASSERT_EQ(sign.exitCode, 0) << sign.output;
    EXPECT_TRUE(passesQpdfCheck(folder / "out.pdf"));
    const std::string text = runCommand("pdftotext " + quoted(folder / "out.pdf") + " -").output;
    EXPECT_NE(text.find("Hello"), std::string::npos) << text;
    EXPECT_NE(text.find("Ada"), std::string::npos) << text;
    // The -singlefile option makes pdftoppm write exactly page.pgm, a grayscale image at 36 pixels
    // per inch. Any pixel darker than 128 counts as drawn ink.
    ASSERT_EQ(runCommand("pdftoppm -gray -r 36 -singlefile " + quoted(folder / "out.pdf") + " " +
                         quoted(folder / "page"))
                  .exitCode,
              0);
    const QImage page((folder / "page.pgm").c_str());
    ASSERT_FALSE(page.isNull());
    bool inked = false;
    for (int y = 0; y < page.height() && !inked; ++y)
        for (int x = 0; x < page.width() && !inked; ++x) inked = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(inked) << "poppler draws the page's text";
}
