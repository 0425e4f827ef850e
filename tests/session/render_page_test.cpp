// Page drawing: the conversion to RGBA with a fake engine, and what PDFium
// draws for pages whose colours do not depend on font rasterization.
#include "session/render_page.h"

#include <gtest/gtest.h>

#include <array>

#include "fake_engine.h"
#include "future_outcome.h"
#include "session/open_with_engine.h"
#include "session/pdfium_engine.h"
#include "session_fixtures.h"

using namespace quillet;
using testing_support::failureOf;
using testing_support::FakeEngine;

namespace {

using Rgba = std::array<int, 4>;

// Four bytes per pixel, rows of image.width pixels from the top; for example, (75, 60) in a
// 100-wide image starts at 4 × (6000 + 75) = 24300.
Rgba pixelAt(const RgbaBuffer& image, int x, int y) {
    const size_t at = 4 * (static_cast<size_t>(y) * image.width + x);
    return {image.bytes[at], image.bytes[at + 1], image.bytes[at + 2], image.bytes[at + 3]};
}

std::shared_ptr<EngineDocument> openedWith(const std::shared_ptr<PdfEngine>& engine,
                                           const std::string& bytes) {
    return openWithEngine(engine, bytes, kDocumentSizeLimit, std::nullopt).result();
}

TEST(RenderPage, TurnsTheEnginesBgraIntoRgba) {
    auto engine = std::make_shared<FakeEngine>();
    // Width 2, height 1. Each group of four is blue, green, red and alpha, so conversion swaps the
    // first and third byte: 1 2 3 4 becomes 3 2 1 4.
    engine->pixels = BgraPixels{2, 1, {1, 2, 3, 4, 10, 20, 30, 40}};
    auto document = openedWith(engine, "%PDF-1.7");
    RgbaBuffer image = renderPage(*document, 0, 2, 1).result();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.bytes, (std::vector<uint8_t>{3, 2, 1, 4, 30, 20, 10, 40}));
}

TEST(RenderPage, ARoughDrawingStaysMarkedWithItsSentence) {
    auto engine = std::make_shared<FakeEngine>();
    // The trailing true marks the drawing rough; the flag must survive conversion along with the
    // swapped bytes.
    engine->pixels = BgraPixels{1, 1, {1, 2, 3, 4}, true};
    auto document = openedWith(engine, "%PDF-1.7");
    RgbaBuffer image = renderPage(*document, 1, 1, 1).result();
    EXPECT_TRUE(image.rough);
    EXPECT_EQ(image.bytes, (std::vector<uint8_t>{3, 2, 1, 4}));
    // Takes a zero-based page index and names the page counted from one.
    EXPECT_EQ(roughDrawingNotice(1), "Page 2 is too complex to draw in full; a rougher picture was drawn.");
}

TEST(RenderPage, NoImageNamesThePageCountedFromOne) {
    auto engine = std::make_shared<FakeEngine>();
    auto document = openedWith(engine, "%PDF-1.7");
    // The fake has no pixels scripted, so the render gives nothing and index 2 becomes "Page 3" in
    // the message.
    EXPECT_EQ(failureOf(renderPage(*document, 2, 10, 10)), "DocumentError: Page 3 could not be drawn.");
}

// A 100 × 100 point page: red left half, blue top-right quarter, and a form
// field whose appearance is a green box near the bottom right.
std::string colouredPage() {
    // Red fills x 0–50 over the full height. Blue fills x 50–100, y 50–100; PDF y runs upward, so
    // that is the top-right quarter.
    const std::string content = "1 0 0 rg 0 0 50 100 re f 0 0 1 rg 50 50 50 50 re f";
    // The extra objects are the widget and its green appearance stream, which the page's /Annots
    // [6 0 R] and the widget's /AP << /N 7 0 R >> refer to.
    return testing_support::documentWithPages(
        {{"/MediaBox [0 0 100 100] /Annots [6 0 R]", content}}, "/AcroForm << /Fields [6 0 R] >>",
        {"<< /FT /Tx /T (box) /Type /Annot /Subtype /Widget /Rect [60 10 90 30] /P 4 0 R /AP << /N 7 0 R >> "
         ">>",
         testing_support::streamBody("/Type /XObject /Subtype /Form /BBox [0 0 30 20]",
                                     "0 1 0 rg 0 0 30 20 re f")});
}

TEST(RenderPage, PdfiumDrawsThePageOnWhiteWithItsFormFields) {
    SKIP_WITHOUT_PDFIUM();
    auto document = openedWith(pdfiumEngine(), colouredPage());
    RgbaBuffer image = renderPage(*document, 0, 100, 100).result();
    ASSERT_EQ(image.bytes.size(), 100u * 100u * 4u);
    // Rows run from the top of the page down.
    EXPECT_EQ(pixelAt(image, 25, 50), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 75, 25), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(image, 75, 60), (Rgba{255, 255, 255, 255})) << "white background";
    // Row 80 from the top is y 20 on the page, inside the widget's Rect [60 10 90 30].
    EXPECT_EQ(pixelAt(image, 75, 80), (Rgba{0, 255, 0, 255})) << "form field appearance";
}

TEST(RenderPage, PdfiumScalesTheWholePageToTheRequestedPixels) {
    SKIP_WITHOUT_PDFIUM();
    auto document = openedWith(pdfiumEngine(), colouredPage());
    RgbaBuffer wide = renderPage(*document, 0, 40, 10).result();
    // At 40 × 10 the page is stretched to fit, not cropped: x 5 falls in the red left half and
    // (35, 2) in the blue top-right quarter.
    EXPECT_EQ(pixelAt(wide, 5, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(wide, 35, 2), (Rgba{0, 0, 255, 255}));
    RgbaBuffer dot = renderPage(*document, 0, 1, 1).result();
    EXPECT_EQ(dot.bytes.size(), 4u);
}

TEST(RenderPage, PdfiumRefusalsBecomeThePageMessage) {
    SKIP_WITHOUT_PDFIUM();
    auto document = openedWith(pdfiumEngine(), colouredPage());
    // Every refusal gives the same page sentence: an index past the last page, a zero width, a
    // width over kMaxRenderSide, a stop already requested, and a document already closed.
    EXPECT_EQ(failureOf(renderPage(*document, 1, 10, 10)), "DocumentError: Page 2 could not be drawn.");
    EXPECT_EQ(failureOf(renderPage(*document, 0, 0, 10)), "DocumentError: Page 1 could not be drawn.");
    EXPECT_EQ(failureOf(renderPage(*document, 0, kMaxRenderSide + 1, 10)),
              "DocumentError: Page 1 could not be drawn.");
    std::stop_source abandoned;
    abandoned.request_stop();
    EXPECT_EQ(failureOf(renderPage(*document, 0, 10, 10, abandoned.get_token())),
              "DocumentError: Page 1 could not be drawn.");
    document->close();
    EXPECT_EQ(failureOf(renderPage(*document, 0, 10, 10)), "DocumentError: Page 1 could not be drawn.");
}

}  // namespace
