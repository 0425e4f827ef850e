// quillet render, run in process: usage, messages and the PNG it writes.
#include "cli/render_command.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>

#include "cli/render_scale.h"
#include "session_fixtures.h"
#include "support/test_files.h"

using namespace quillet;

namespace {

// Fixture that writes the test PDFs into its own temporary folder and runs the render command in
// process, keeping whatever it prints to standard error.
class RenderCommand : public ::testing::Test {
protected:
    // Both files are written again before every test, so a test may write out.png or add files
    // without affecting another test.
    void SetUp() override {
        // A 200 × 100 point page, its left half red.
        testing_support::writeFile(folder_ / "page.pdf", testing_support::onePage("1 0 0 rg 0 0 100 100 re f",
                                                                                  "/MediaBox [0 0 200 100]"));
        // "hello" has no PDF header, so it produces the not-a-PDF message rather than the
        // missing-file one.
        testing_support::writeFile(folder_ / "not.pdf", "hello");
    }

    // Every path handed to the command is built here, so no test depends on the working directory.
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Exit codes as the tests expect them: 0 for success, 1 for a problem with the document or the
    // page, 2 for a command-line mistake.
    struct Outcome {
        int exitCode;
        std::string errors;
    };
    // Capture starts before runRenderCommand so nothing it prints reaches the test log;
    // GetCapturedStderr ends the capture and returns the text.
    Outcome run(const std::vector<std::string>& args) {
        ::testing::internal::CaptureStderr();
        int exitCode = runRenderCommand(args);
        return {exitCode, ::testing::internal::GetCapturedStderr()};
    }

    testing_support::TemporaryFolder folder_{"quillet-render"};
};

// Each case leaves out a required option, gives a page or scale the parser must reject (0, a word,
// NaN, a trailing unit), leaves -o without a value, adds an option the command lacks, or names a
// second FILE.
TEST_F(RenderCommand, WrongUsageShowsTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {path("page.pdf")},
        {path("page.pdf"), "--page", "1"},
        {path("page.pdf"), "-o", path("out.png")},
        {path("page.pdf"), "--page", "0", "-o", path("out.png")},
        {path("page.pdf"), "--page", "one", "-o", path("out.png")},
        {path("page.pdf"), "--page", "1", "--scale", "0", "-o", path("out.png")},
        {path("page.pdf"), "--page", "1", "--scale", "nan", "-o", path("out.png")},
        {path("page.pdf"), "--page", "1", "--scale", "2x", "-o", path("out.png")},
        {path("page.pdf"), "--page", "1", "-o"},
        {path("page.pdf"), "--page", "1", "--size", "3", "-o", path("out.png")},
        {path("page.pdf"), path("page.pdf"), "--page", "1", "-o", path("out.png")},
    };
    for (const auto& args : cases) {
        Outcome outcome = run(args);
        // Printing args names the failing case.
        EXPECT_EQ(outcome.exitCode, 2) << ::testing::PrintToString(args);
        // Only the start of the usage line is matched, so later wording may change.
        EXPECT_NE(outcome.errors.find("usage: quillet render FILE --page N"), std::string::npos);
    }
}

// The whole of stderr is compared, so each message is exactly one line ending in a newline.
TEST_F(RenderCommand, DocumentMessagesGoToStandardError) {
    Outcome notPdf = run({path("not.pdf"), "--page", "1", "-o", path("out.png")});
    EXPECT_EQ(notPdf.exitCode, 1);
    EXPECT_EQ(notPdf.errors, "This file is not a PDF.\n");
    Outcome missing = run({path("missing.pdf"), "--page", "1", "-o", path("out.png")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.errors, "No such file: " + path("missing.pdf") + "\n");
}

// At scale 0.5 the 200 × 100 point page becomes 100 × 50 pixels. The red square covers points
// 0–100, which is pixels 0–50, so (20, 25) is red and (80, 25) is in the white half.
TEST_F(RenderCommand, WritesThePageAsPng) {
    // Tests without this line still run when PDFium is unavailable.
    SKIP_WITHOUT_PDFIUM();
    Outcome outcome = run({path("page.pdf"), "--page", "1", "--scale", "0.5", "-o", path("out.png")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    QImage image(QString::fromStdString(path("out.png")));
    ASSERT_EQ(image.width(), 100);
    ASSERT_EQ(image.height(), 50);
    EXPECT_EQ(image.pixelColor(20, 25), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(80, 25), QColor(255, 255, 255));
}

// Page 2 of a one-page file is a usage error, and its message gives the page count. Scale 15 is
// the largest that draws the page, while 15.01 is too large. That is a document error (1), because
// the arguments themselves were well formed.
TEST_F(RenderCommand, PageAndScaleMustFitTheDocument) {
    SKIP_WITHOUT_PDFIUM();
    Outcome beyond = run({path("page.pdf"), "--page", "2", "-o", path("out.png")});
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_NE(beyond.errors.find("the PDF has 1 page\n"), std::string::npos) << beyond.errors;
    EXPECT_EQ(run({path("page.pdf"), "--page", "1", "--scale", "15", "-o", path("out.png")}).exitCode, 0);
    Outcome tooLarge = run({path("page.pdf"), "--page", "1", "--scale", "15.01", "-o", path("out.png")});
    EXPECT_EQ(tooLarge.exitCode, 1) << "the command line was right; the page is too large";
    // This sentence names the same scale that largestScaleThatFits gives for {200, 100} in the
    // table below.
    EXPECT_EQ(tooLarge.errors, "Page 1 is too large to draw at this scale: use --scale 15 or smaller.\n");
}

// A page a billion points wide is too large at any scale the user would
// guess: the sentence names one that draws, in plain decimals.
TEST_F(RenderCommand, APageTooLargeToDrawNamesAScaleThatDrawsIt) {
    // The page is 10^9 points wide, so the command refuses it when no --scale is given. The scale
    // it suggests is written without an exponent.
    SKIP_WITHOUT_PDFIUM();
    testing_support::writeFile(
        folder_ / "wide.pdf",
        testing_support::onePage("1 0 0 rg 0 0 500000000 100 re f", "/MediaBox [0 0 1000000000 100]"));
    Outcome tooLarge = run({path("wide.pdf"), "--page", "1", "-o", path("out.png")});
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_EQ(tooLarge.errors,
              "Page 1 is too large to draw at this scale: use --scale 0.000003 or smaller.\n");
    // A refused render leaves nothing at OUT.
    EXPECT_FALSE(std::filesystem::exists(path("out.png")));

    Outcome named = run({path("wide.pdf"), "--page", "1", "--scale", "0.000003", "-o", path("out.png")});
    ASSERT_EQ(named.exitCode, 0) << named.errors;
    EXPECT_EQ(named.errors, "");
    QImage image(QString::fromStdString(path("out.png")));
    // 10^9 × 0.000003 gives 3000 pixels. For the height, 100 × 0.000003 is only 0.0003, yet the
    // image is 1 pixel high.
    EXPECT_EQ(image.width(), 3000);
    EXPECT_EQ(image.height(), 1);
}

// For each page size, the returned string must equal the expected one, which has at most three
// significant digits. That value must also draw the page on both sides according to pixelsAtScale.
TEST(RenderScale, TheScaleNamedIsTheLargestOfThreeDigitsThatFits) {
    const struct {
        PageSize page;
        const char* scale;
    } cases[] = {
        {{200, 100}, "15"},
        {{612, 792}, "3.78"},
        {{6001, 10}, "0.499"},  // 0.5 would give 3000.5 pixels, rounded to 3001
        {{10, 7}, "300"},
        {{1e9, 100}, "0.000003"},
        {{100, 3.3e30}, "0.000000000000000000000000000909"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> scale = largestScaleThatFits(c.page);
        ASSERT_TRUE(scale) << c.scale;
        EXPECT_EQ(*scale, c.scale);
        // The printed string is parsed back, so the check applies to what the user would type and
        // not to the double it was formatted from.
        const double value = std::stod(*scale);
        EXPECT_TRUE(pixelsAtScale(c.page.width, value) && pixelsAtScale(c.page.height, value)) << c.scale;
    }
    // An infinite width gives an empty optional instead of some tiny scale.
    EXPECT_FALSE(largestScaleThatFits({HUGE_VAL, 100})) << "no scale draws a page of endless size";
}

}  // namespace
