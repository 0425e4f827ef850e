// quillet sign --typed: each handwriting face with names in several scripts,
// the copy judged by qpdf and drawn by PDFium.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pdf_builder.h"
#include "signatures/ink_json.h"
#include "signatures/typed_signature.h"
#include "support/test_files.h"
#include "unicode/utf_conversion.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace quillet {
namespace {

const fs::path kQuillet = QUILLET_CLI;
// This must equal the --scale 2 passed to render below; change both together.
constexpr double kRenderScale = 2;
// These are in points: the item's position and width. Its height follows from the drawing's
// aspect.
constexpr int kX = 100, kY = 200, kWidth = 240;

// Reads a whole file under QUILLET_DATA_DIR, or returns nullopt when it cannot be opened;
// loadHandwritingFace uses it to fetch face data.
std::optional<std::vector<std::uint8_t>> readDataFile(const std::string& relativePath) {
    std::ifstream in(std::string(QUILLET_DATA_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --qdf with object streams disabled puts every object in plain text, so embedded font streams can
// be found by their /FontFile key. The substring also counts /FontFile2 and /FontFile3.
int fontFiles(const fs::path& pdf) {
    const std::string text =
        runCommand("qpdf --qdf --object-streams=disable " + quoted(pdf) + " -", false).output;
    int count = 0;
    // ++at moves past each match so the same occurrence is not found twice.
    for (std::size_t at = 0; (at = text.find("/FontFile", at)) != std::string::npos; ++at) ++count;
    return count;
}

// A gray below 200 of 255 is ink, so faint anti-aliased edges count as paper.
bool isInk(QRgb pixel) {
    return qGray(pixel) < 200;
}

// The share of the pixels in the rectangle that are ink: darker than the paper.
double inkShare(const QImage& page, QRect box) {
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) ink += isInk(page.pixel(x, y));
    // QRect's bottom and right are inclusive, so the loops visit exactly width × height pixels.
    return static_cast<double>(ink) / (box.width() * box.height());
}

// Scans the whole image, counting dark pixels that fall outside the box.
int inkOutside(const QImage& page, QRect box) {
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) ink += !box.contains(x, y) && isInk(page.pixel(x, y));
    return ink;
}

// One blank page: whatever ink the copy shows is the signature's.
std::string blankPage() {
    // At scale 2 this 612 × 792 point page renders as a 1224 × 1584 image.
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    return b.withXrefTable();
}

class TypedSignatureCli : public ::testing::Test {
protected:
    // The test is skipped without qpdf, which passesQpdfCheck and fontFiles call. blank.pdf is
    // rewritten for each test in its own folder.
    void SetUp() override {
        if (runCommand("qpdf --version").exitCode != 0)
            GTEST_SKIP() << "qpdf is installed by scripts/setup.sh";
        writeFile(folder_ / "blank.pdf", blankPage());
    }

    // Always signs blank.pdf. The items are appended raw, so callers wrap a spec holding spaces in
    // single quotes.
    CommandResult sign(const std::string& output, const std::string& items) {
        return runCommand(quoted(kQuillet) + " sign " + quoted(folder_ / "blank.pdf") + " -o " +
                          quoted(folder_ / output) + " " + items);
    }

    TemporaryFolder folder_{"quillet-typed"};
};

// Every face × a Latin and a Cyrillic name: placed and saved, the copy passes
// qpdf's check, embeds no font for the signature, and PDFium draws ink in the
// item's box, neither blank nor solid, and none outside it. A face without
// Cyrillic, and every face for Arabic and Chinese, refuses in one sentence and
// writes nothing.
TEST_F(TypedSignatureCli, EachFaceWithNamesInEveryScript) {
    // Only Latin is expected from every face. Cyrillic depends on the face, and Arabic and Chinese
    // are expected to be refused by all faces.
    const struct {
        const char* script;
        std::string name;
        bool everyFace;
    } names[] = {
        {"Latin", "Zo\xC3\xAB \xC5\x81ukasz-Brandt", true},
        {"Cyrillic", "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB8\xD0\xBD\xD0\xB0",
         false},
        {"Arabic", "\xD9\x84\xD9\x8A\xD9\x84\xD9\x89", false},
        {"Chinese", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", false},
    };

    for (const HandwritingFaceFile& file : kHandwritingFaces) {
        const std::optional<HandwritingFace> face = loadHandwritingFace(readDataFile, file.name);
        ASSERT_TRUE(face) << file.name;
        for (const auto& [script, name, everyFace] : names) {
            SCOPED_TRACE(std::string(file.name) + " " + script);
            // Cyrillic is expected to write only when the face's font has a glyph for Ё, which
            // stands in the test for the whole script.
            const bool writes =
                everyFace || (std::string(script) == "Cyrillic" && face->font->glyphFor(U'Ё'));
            // The spec reads P:X,Y,W:FACE:NAME, so with these constants it is
            // 1:100,200,240:FACE:NAME, single-quoted because names contain spaces.
            const CommandResult result =
                sign("typed.pdf", "--typed '1:" + std::to_string(kX) + "," + std::to_string(kY) + "," +
                                      std::to_string(kWidth) + ":" + file.name + ":" + name + "'");
            if (!writes) {
                EXPECT_EQ(result.exitCode, 1) << result.output;
                // rfind(..., 0) == 0 checks only that the output starts with the face's label and
                // this phrase; the listed characters are not compared.
                EXPECT_EQ(
                    result.output.rfind(std::string(file.label) + " cannot write these characters: ", 0), 0u)
                    << result.output;
                // typed.pdf is removed after each written case, so its absence here shows that
                // this refusal wrote nothing.
                EXPECT_FALSE(fs::exists(folder_ / "typed.pdf"));
                continue;
            }
            ASSERT_EQ(result.exitCode, 0) << result.output;
            EXPECT_TRUE(passesQpdfCheck(folder_ / "typed.pdf"));
            // Zero embedded fonts means the signature is drawn as shapes, not as text in a font.
            EXPECT_EQ(fontFiles(folder_ / "typed.pdf"), 0);
            // The height the item will have: width divided by the drawing's aspect; an aspect of
            // 4, for example, gives 240 / 4 = 60 points.
            const double height = kWidth / typedSignature(*face, utf8ToUtf16(name)).aspect;
            ASSERT_EQ(runCommand(quoted(kQuillet) + " render " + quoted(folder_ / "typed.pdf") +
                                 " --page 1 --scale 2 -o " + quoted(folder_ / "typed.png"))
                          .exitCode,
                      0);
            const QImage page(QString::fromStdString((folder_ / "typed.png").string()));
            // The box is measured from the image's top-left, so the test takes X,Y as measured
            // from the page's top-left corner. With these constants it starts at pixel 200,400 and
            // is 480 pixels wide; toAlignedRect rounds outward to whole pixels.
            const QRect box =
                QRectF(kX * kRenderScale, kY * kRenderScale, kWidth * kRenderScale, height * kRenderScale)
                    .toAlignedRect();
            const double share = inkShare(page, box);
            EXPECT_GT(share, 0.02);
            EXPECT_LT(share, 0.6);
            // The box is widened by 2 pixels each way so anti-aliasing along its border is not
            // counted as stray ink.
            EXPECT_EQ(inkOutside(page, box.adjusted(-2, -2, 2, 2)), 0);
            // The file is removed so the next refusal case can check that nothing was written.
            fs::remove(folder_ / "typed.pdf");
        }
    }
}

// A typed drawing kept in a file (as the application keeps it) places the
// very signature --typed sets: the two copies are the same bytes.
TEST_F(TypedSignatureCli, AStoredTypedDrawingPlacesTheSameSignature) {
    const std::optional<HandwritingFace> face = loadHandwritingFace(readDataFile, "great-vibes");
    ASSERT_TRUE(face);
    const InkDrawing drawing = typedSignature(*face, u"Jane Q. Public");
    // The drawing is stored as compact JSON, the same form --ink reads back.
    writeFile(folder_ / "stored.json",
              QJsonDocument(drawingToJson(drawing)).toJson(QJsonDocument::Compact).toStdString());
    // Both items use the same page, position and width, so only the drawing's source differs.
    ASSERT_EQ(sign("typed.pdf", "--typed '1:72,500,180:great-vibes:Jane Q. Public'").exitCode, 0);
    ASSERT_EQ(sign("stored.pdf", "--ink 1:72,500,180:" + quoted(folder_ / "stored.json")).exitCode, 0);
    // Byte equality also requires that the copy holds nothing that differs between two runs.
    EXPECT_EQ(readFile(folder_ / "stored.pdf"), readFile(folder_ / "typed.pdf"));
}

TEST_F(TypedSignatureCli, BadInput) {
    // Content refusals exit 1 with one sentence. A name of only spaces is refused like an empty
    // one, and 300 characters exceeds the name limit.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"--typed '1:10,10,100:allura:'", "Type a name first."},
        {"--typed '1:10,10,100:allura:   '", "Type a name first."},
        {"--typed '1:10,10,100:allura:" + std::string(300, 'a') + "'", kLongNameMessage},
    };
    for (const auto& [items, message] : refused) {
        const CommandResult result = sign("out.pdf", items);
        EXPECT_EQ(result.exitCode, 1) << items;
        EXPECT_EQ(result.output, message + "\n") << items;
        EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
    }
    // Malformed specs exit 2 instead: an unknown face, a missing width, a zero width, and a
    // missing name.
    for (const std::string usage : {"--typed 1:10,10,100:comic-sans:Jane", "--typed 1:10,10:allura:Jane",
                                    "--typed 1:10,10,0:allura:Jane", "--typed 1:10,10,100:allura"})
        EXPECT_EQ(sign("out.pdf", usage).exitCode, 2) << usage;
    const CommandResult help = runCommand(quoted(kQuillet) + " sign --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--typed P:X,Y,W:FACE:NAME"), std::string::npos);
    // This pins the face names, their order and the trailing newline exactly.
    EXPECT_NE(help.output.find("handwriting faces for --typed: dancing-script great-vibes allura sacramento "
                               "marck-script\n"),
              std::string::npos)
        << help.output;
}

}  // namespace
}  // namespace quillet
