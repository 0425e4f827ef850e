// The PDFium binding against small documents written here.
#include "session/pdfium_engine.h"

#include <gtest/gtest.h>

#include "future_outcome.h"
#include "pdf/read/document_analysis.h"
#include "session/open_with_engine.h"
#include "session/page_size_comparison.h"
#include "session/page_text.h"
#include "session/unicode_white_space.h"
#include "session_fixtures.h"

using namespace quillet;
using testing_support::failureOf;

namespace {

// Skips every test when PDFium is missing. opened goes through openWithEngine with the shared
// engine, so the size, header and page-count rules apply.
class Pdfium : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }

    static std::shared_ptr<EngineDocument> opened(const std::string& bytes) {
        return openWithEngine(pdfiumEngine(), bytes, kDocumentSizeLimit, std::nullopt).result();
    }
};

TEST_F(Pdfium, PageSizesAreAsDisplayedAndAgreeWithTheOwnReader) {
    const std::string bytes = testing_support::documentWithPages({
        {"/MediaBox [0 0 612 792]", ""},
        {"/MediaBox [0 0 200 400] /Rotate 90", ""},
        {"/MediaBox [0 0 300 500] /CropBox [10 10 110 210] /Rotate 270", ""},
        {"/MediaBox [0 0 300 500] /Rotate 180", ""},
        {"/MediaBox [0 0 300.5 500.25] /Rotate -90", ""},
    });
    auto document = opened(bytes);
    EXPECT_EQ(document->pageCount(), 5);
    EXPECT_FALSE(document->isProtected());
    EXPECT_EQ(document->securityRevision(), -1);
    // Sizes are as displayed: rotation by 90, 270 or -90 swaps width and height, and CropBox wins
    // over MediaBox, so page 3's 100 × 200 crop becomes 200 × 100.
    const std::vector<PageSize> expected = {{612, 792}, {400, 200}, {200, 100}, {300, 500}, {500.25, 300.5}};
    ASSERT_EQ(document->pageSizes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(document->pageSizes()[i].width, expected[i].width, 0.01) << "page " << i + 1;
        EXPECT_NEAR(document->pageSizes()[i].height, expected[i].height, 0.01) << "page " << i + 1;
    }
    // The same bytes read by the own reader must agree within the one-point tolerance.
    EXPECT_NO_THROW(requireSamePageSizes(document->pageSizes(), analyseDocument(bytes).pageSizes));
}

TEST_F(Pdfium, OpensUpToFiveHundredPages) {
    auto document = opened(testing_support::manyPages(500));
    EXPECT_EQ(document->pageCount(), 500);
    EXPECT_EQ(document->pageSizes().size(), 500u);
    // 501 is one past kMaxPages, so PDFium's open is refused with the page-count sentence.
    EXPECT_EQ(failureOf(openWithEngine(pdfiumEngine(), testing_support::manyPages(501), kDocumentSizeLimit,
                                       std::nullopt)),
              "DocumentError: This PDF has 501 pages. Up to 500 pages are supported.");
}

TEST_F(Pdfium, RefusesWhatItCannotOpen) {
    const std::string noPages = testing_support::documentWithPages({});
    // A header that passes the checks in front of the engine, followed by a body PDFium cannot
    // parse.
    const std::string damaged = "%PDF-1.7\nthis is not a document\n%%EOF\n";
    EXPECT_EQ(failureOf(openWithEngine(pdfiumEngine(), damaged, kDocumentSizeLimit, std::nullopt)),
              "DocumentError: This PDF could not be opened. It may be damaged or need a password.");
    EXPECT_EQ(failureOf(openWithEngine(pdfiumEngine(), damaged, kDocumentSizeLimit, "pw")),
              "DocumentError: This PDF could not be opened with that password.");
    EXPECT_EQ(failureOf(openWithEngine(pdfiumEngine(), noPages, kDocumentSizeLimit, std::nullopt)),
              "DocumentError: No pages were found in this PDF.");
}

TEST_F(Pdfium, ExtractsPageTextInOrder) {
    auto document = opened(testing_support::documentWithPages({
        {"/MediaBox [0 0 612 792]", "BT /F1 24 Tf 72 700 Td (Hello  World) Tj 0 -40 Td (Second line) Tj ET"},
        {"/MediaBox [0 0 612 792]", ""},
    }));
    std::u32string text = extractPageText(*document, 0).result();
    // Dropping all white space makes the comparison hold whatever spacing or line breaks PDFium
    // puts between runs; the find then shows "Hello" is not split apart.
    EXPECT_EQ(withoutWhiteSpace(text), U"HelloWorldSecondline");
    EXPECT_NE(text.find(U"Hello"), std::u32string::npos);
    EXPECT_EQ(extractPageText(*document, 1).result(), U"") << "a page without text";
    // Index 7 is past the two pages; extraction gives an empty text instead of failing.
    EXPECT_EQ(extractPageText(*document, 7).result(), U"") << "a page that cannot be loaded";
}

TEST_F(Pdfium, EveryCallerSharesOneEngine) {
    // Each call returns the same shared pointer.
    EXPECT_EQ(pdfiumEngine(), pdfiumEngine());
}

}  // namespace
