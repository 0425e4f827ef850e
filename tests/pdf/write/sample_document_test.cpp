/*
 * Tests buildSampleDocument, a fixed two-page form document. It checks that two builds are
 * identical and that exact serialized pieces are present: the header, the 15-entry table, trailer,
 * font, checkbox widget and a text line. The bytes are then parsed and analysed for page size and
 * fields. Where qpdf is installed, qpdf checks the file and pdftotext must find the headings.
 */
#include "pdf/write/sample_document.h"

#include <gtest/gtest.h>

#include "pdf/read/document_analysis.h"
#include "pdf/read/parse_pdf.h"
#include "support/test_files.h"

using namespace quillet;
using namespace testing_support;

TEST(SampleDocument, FourteenObjectsAndFourFields) {
    const std::string bytes = buildSampleDocument();
    // A second build must produce the same bytes, so the output has no varying parts.
    EXPECT_EQ(bytes, buildSampleDocument());
    EXPECT_EQ(bytes.rfind("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", 0), 0u);
    // The table covers objects 0 to 14, and the trailer names 14 as the root.
    EXPECT_NE(bytes.find("xref\n0 15\n0000000000 65535 f \n"), std::string::npos);
    EXPECT_NE(bytes.find("trailer\n<</Size 15/Root 14 0 R>>\nstartxref\n"), std::string::npos);
    EXPECT_NE(
        bytes.find("1 0 obj\n<</Type /Font/Subtype /Type1/BaseFont /Helvetica/Encoding /WinAnsiEncoding>>"),
        std::string::npos);
    EXPECT_NE(
        bytes.find(
            "9 0 obj\n<</Type /Annot/Subtype /Widget/FT /Btn/T (accept_terms)/Rect [56 537 70 551]/P 4 0 R"
            "/F 4/DA (/Helv 0 Tf 0 g)/MK <</BC [0.6]>>/V /Off/AS /Off/AP <</N <</Yes 10 0 R/Off 11 0 "
            "R>>>>>>"),
        std::string::npos);
    // Parentheses inside the drawn text are escaped with backslashes in the content stream.
    EXPECT_NE(bytes.find("BT /F1 10 Tf 56 756 Td (Between Northstar Studio \\(\"Provider\"\\) and the client "
                         "named below.) Tj ET\n"),
              std::string::npos);

    auto document = parsePdf(bytes);
    EXPECT_FALSE(document->repaired);
    DocumentAnalysis analysis = analyseDocument(bytes);
    ASSERT_EQ(analysis.pageSizes.size(), 2u);
    // The first page is 595 by 842 points.
    EXPECT_EQ(analysis.pageSizes[0].width, 595);
    EXPECT_EQ(analysis.pageSizes[0].height, 842);
    ASSERT_EQ(analysis.fields.size(), 4u);
    EXPECT_EQ(analysis.fields[0].fullName, "client_name");
    EXPECT_EQ(analysis.fields[3].fullName, "accept_terms");
    EXPECT_EQ(analysis.fields[3].kind, FieldKind::checkbox);
    // The checkbox's only option is its on state, "Yes", taken from its appearance names.
    EXPECT_EQ(analysis.fields[3].options, std::vector<std::string>{"Yes"});

    // The structural checks above have already run; only the external tool checks are skipped.
    if (runCommand("qpdf --version").exitCode != 0) GTEST_SKIP() << "qpdf is installed by scripts/setup.sh";
    TemporaryFolder folder("quillet-sample");
    writeFile(folder / "sample.pdf", bytes);
    EXPECT_TRUE(passesQpdfCheck(folder / "sample.pdf"));
    const std::string text = runCommand("pdftotext " + quoted(folder / "sample.pdf") + " -").output;
    EXPECT_NE(text.find("Service Agreement"), std::string::npos);
    EXPECT_NE(text.find("Schedule A - Deliverables"), std::string::npos);
}
