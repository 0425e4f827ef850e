// The open flow with PDFium and the own reader, on small documents written here.
#include "session/document_open_flow.h"

#include <gtest/gtest.h>

#include "pdf/read/page_tree.h"
#include "session/pdfium_engine.h"
#include "session_fixtures.h"

using namespace quillet;

TEST(DocumentOpenFlow, HandsOnTheParsedDocumentOnlyWhenAsked) {
    SKIP_WITHOUT_PDFIUM();
    const std::string bytes = testing_support::documentWithPages(
        {{"/MediaBox [0 0 612 792]", ""}, {"/MediaBox [0 0 200 400] /Rotate 90", ""}});

    OpenedDocument dropped = openDocumentBytes(pdfiumEngine(), bytes, std::nullopt).result();
    EXPECT_FALSE(dropped.parsed);
    dropped.document->close();

    OpenedDocument kept =
        openDocumentBytes(pdfiumEngine(), bytes, std::nullopt, ParsedDocumentUse::keep).result();
    ASSERT_TRUE(kept.parsed);
    ASSERT_TRUE(kept.parsed->document);
    // The very bytes the open hands on, not a copy of them.
    EXPECT_EQ(kept.parsed->document->view().data(), kept.bytes.view().data());
    EXPECT_EQ(pages(*kept.parsed->document).size(), 2u);
    EXPECT_EQ(kept.parsed->fields.size(), kept.fields.size());
    kept.document->close();
}
