/*
 * Tests for the page tree reader. pages() walks from the catalog's /Pages into a list of PdfPage,
 * each holding a box, a rotation, resources and its reference. displaySize and displayMatrix turn
 * a box and rotation into the displayed size and a matrix. documentWithPage builds a one-page
 * document with extra entries placed on the page and on its parent node, and pagesError reports
 * the message pages() throws, so the limit cases can be compared as strings.
 */
#include "pdf/read/page_tree.h"

#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "pdf/read/parse_pdf.h"
#include "pdf_builder.h"

using namespace quillet;

namespace {

std::unique_ptr<PdfDocument> documentWithPage(const std::string& pageEntries,
                                              const std::string& pagesEntries = "") {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 " + pagesEntries + " >>")
        .object(3, "<< /Type /Page /Parent 2 0 R " + pageEntries + " >>");
    // parsePdf reads the builder's full output, including the cross-reference table written by
    // withXrefTable.
    return parsePdf(b.withXrefTable());
}

std::string pagesError(PdfBuilder& b) {
    auto document = parsePdf(b.withXrefTable());
    try {
        pages(*document);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(no error)";
}

}  // namespace

TEST(PageTree, BoxesAndRotation) {
    struct Case {
        std::string page, parent;
        PageBox box;
        int rotation;
    };
    // The expected results show the rules: no MediaBox gives 0 0 612 792, and swapped corners are
    // reordered. A CropBox is clipped to the MediaBox, but one that is disjoint, zero-width or
    // null leaves the MediaBox. A three-number MediaBox falls back to the default, and a null
    // coordinate reads as 0. Rotate is inherited unless the page sets its own. -90 becomes 270,
    // 450 becomes 90, 45 gives 0 and 135 gives 90. A reference to a missing object gives 0.
    const std::vector<Case> cases = {
        {"", "", {0, 0, 612, 792}, 0},
        {"/MediaBox [612 792 0 0]", "", {0, 0, 612, 792}, 0},
        {"/MediaBox [0 0 200 300] /CropBox [-10 -10 500 500]", "", {0, 0, 200, 300}, 0},
        {"/MediaBox [0 0 200 300] /CropBox [10 20 100 150]", "", {10, 20, 100, 150}, 0},
        {"/MediaBox [0 0 200 300] /CropBox [300 300 400 400]", "", {0, 0, 200, 300}, 0},
        {"/MediaBox [0 0 200 300] /CropBox [0 0 0 300]", "", {0, 0, 200, 300}, 0},
        {"/MediaBox [0 0 200 300] /CropBox null", "", {0, 0, 200, 300}, 0},
        {"/MediaBox [0 0 200]", "", {0, 0, 612, 792}, 0},
        {"/MediaBox [0 null 200 300.5]", "", {0, 0, 200, 300.5}, 0},
        {"", "/MediaBox [0 0 100 100] /Rotate 90", {0, 0, 100, 100}, 90},
        {"/Rotate 0", "/Rotate 90", {0, 0, 612, 792}, 0},
        {"/Rotate -90", "", {0, 0, 612, 792}, 270},
        {"/Rotate 45", "", {0, 0, 612, 792}, 0},
        {"/Rotate 135", "", {0, 0, 612, 792}, 90},
        {"/Rotate 450", "", {0, 0, 612, 792}, 90},
        {"/Rotate 4 0 R", "", {0, 0, 612, 792}, 0},
    };
    for (const Case& c : cases) {
        auto document = documentWithPage(c.page, c.parent);
        const PdfPage& page = pages(*document).at(0);
        EXPECT_EQ(page.box.x0, c.box.x0) << c.page;
        EXPECT_EQ(page.box.y0, c.box.y0) << c.page;
        EXPECT_EQ(page.box.x1, c.box.x1) << c.page;
        EXPECT_EQ(page.box.y1, c.box.y1) << c.page;
        EXPECT_EQ(page.rotation, c.rotation) << c.page;
    }
}

TEST(PageTree, DisplayMatrixAndSize) {
    PdfPage page;
    page.box = {0, 0, 600, 800};
    page.rotation = 90;
    PageSize size = displaySize(page);
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
    // Applies a six-number matrix [a b c d e f] to a displayed point (u, v), so x = a·u + c·v + e
    // and y = b·u + d·v + f.
    auto apply = [](const DisplayMatrix& m, double u, double v) {
        return std::pair{m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]};
    };
    EXPECT_EQ(apply(displayMatrix(page), 0, 0), (std::pair{0.0, 0.0}));
    // With rotation 90 the displayed far corner (800, 600) maps back to the box's top-right corner
    // (600, 800).
    EXPECT_EQ(apply(displayMatrix(page), 800, 600), (std::pair{600.0, 800.0}));
    // The displayed top-left corner for each rotation.
    page.box = {10, 20, 110, 220};
    const std::pair<int, std::pair<double, double>> corners[] = {
        {0, {10, 220}}, {90, {10, 20}}, {180, {110, 20}}, {270, {110, 220}}};
    for (const auto& [rotation, corner] : corners) {
        page.rotation = rotation;
        EXPECT_EQ(apply(displayMatrix(page), 0, 0), corner) << rotation;
    }
}

TEST(PageTree, InheritanceAndResources) {
    // Resources and MediaBox are set only on the parent, so the page must inherit both.
    auto document = documentWithPage("", "/Resources << /Font << >> >> /MediaBox [0 0 10 20]");
    const PdfPage& page = pages(*document).at(0);
    EXPECT_TRUE(as<PdfDict>(page.resources));
    EXPECT_EQ(page.box.y1, 20);
    EXPECT_EQ(page.ref->number, 3);
}

TEST(PageTree, RepeatsCyclesAndDirectNodesAreSkipped) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 3 0 R 2 0 R << /Type /Page >> 4 0 R 5 0 R 9 0 R] >>")
        .object(3, "<< /Type /Page >>")
        .object(4, "<< /Kids [6 0 R] >>")
        .object(5, "<< /Type /Pages >>")
        .object(6, "<< /Type /Page /MediaBox [0 0 1 2] >>");
    auto document = parsePdf(b.withXrefTable());
    const auto& list = pages(*document);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ref->number, 3);
    EXPECT_EQ(list[1].ref->number, 6);
}

TEST(PageTree, Limits) {
    auto flatTree = [](int count) {
        PdfBuilder b;
        std::string kids;
        for (int i = 0; i < count; ++i) kids += std::to_string(3 + i) + " 0 R ";
        b.object(1, "<< /Type /Catalog /Pages 2 0 R >>").object(2, "<< /Type /Pages /Kids [" + kids + "] >>");
        for (int i = 0; i < count; ++i) b.object(3 + i, "<< /Type /Page >>");
        return b;
    };
    // The page count limit sits between these two sizes: 5001 flat pages are read, and 5002 are
    // refused.
    PdfBuilder most = flatTree(5001);
    EXPECT_EQ(pagesError(most), "(no error)");
    PdfBuilder tooMany = flatTree(5002);
    EXPECT_EQ(pagesError(tooMany), "The PDF page tree is too deep or too large.");

    // Builds `levels` nested /Pages nodes as objects 2 through levels+1, each with one kid, and a
    // single leaf page at object levels+2.
    auto chain = [](int levels) {
        PdfBuilder b;
        b.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
        for (int i = 0; i < levels; ++i)
            b.object(2 + i, "<< /Type /Pages /Kids [" + std::to_string(3 + i) + " 0 R] >>");
        b.object(2 + levels, "<< /Type /Page >>");
        return b;
    };
    // 64 nested nodes are read, and 65 are refused with the same message used for size.
    PdfBuilder deepest = chain(64);
    EXPECT_EQ(pagesError(deepest), "(no error)");
    PdfBuilder tooDeep = chain(65);
    EXPECT_EQ(pagesError(tooDeep), "The PDF page tree is too deep or too large.");

    PdfBuilder empty;
    empty.object(1, "<< /Type /Catalog /Pages 2 0 R >>").object(2, "<< /Type /Pages /Kids [3 0 R] >>");
    // The only kid is an empty /Pages node, so the walk finds no leaf page.
    empty.object(3, "<< /Type /Pages >>");
    EXPECT_EQ(pagesError(empty), "This PDF has no pages.");
}
