/*
 * Builds a two-page form document in memory and opens it through a session backed by
 * pdfiumEngine(), then places text, answers the field and saves; the test is skipped where PDFium
 * is unavailable.
 */
#include <gtest/gtest.h>

#include "session/pdfium_engine.h"
#include "session_test_support.h"

using namespace quillet;

namespace {

// Open, place, answer, save and check with PDFium itself behind the session.
TEST(RealEngineRoundTripTest, OpensEditsAndChecksASignedCopy) {
    SKIP_WITHOUT_PDFIUM();
    EditingSession session(SessionServices{pdfiumEngine(), testing_support::publicSansBytes, {}});
    const std::string document = testing_support::documentWithPages(
        {{"/MediaBox [0 0 595 842]", ""}, {"/MediaBox [0 0 842 595] /Rotate 90", ""}},
        "/AcroForm << /Fields [8 0 R] >>",
        {"<< /FT /Tx /T (name) /V (Ada) /Type /Annot /Subtype /Widget /Rect [10 10 200 30] /P 4 0 R >>"});
    testing_support::awaitFuture(session.openDocument(FileBytes(document), "form.pdf", std::nullopt));
    ASSERT_TRUE(session.document()) << session.errorMessage().value_or("").toStdString();
    ASSERT_EQ(session.pageCount(), 2);
    // The second page is 842 by 595 with /Rotate 90, and the session reports it turned upright as
    // 595 by 842.
    EXPECT_NEAR(session.pageSize(1).width, 595, 0.01) << "rotation applied";
    EXPECT_NEAR(session.pageSize(1).height, 842, 0.01);

    session.goToPage(1);
    ASSERT_TRUE(session.addItem(ItemKind::text, 300, 300));
    session.setItemText(session.items().back().id, "Signed by Ada");
    session.setAnswer(session.fields().at(0), "Grace");

    // produceSignedCopy returns a future; its result and lastCheck are read only after it
    // completes, and lastCheck counts the 2 pages, 1 placed item and 1 answered field.
    auto saving = session.produceSignedCopy();
    testing_support::awaitFuture(saving);
    ASSERT_TRUE(saving.result()) << session.errorMessage().value_or("").toStdString();
    ASSERT_TRUE(session.lastCheck());
    EXPECT_EQ(session.lastCheck()->pages, 2);
    EXPECT_EQ(session.lastCheck()->items, 1);
    EXPECT_EQ(session.lastCheck()->fields, 1);
    session.startOver();
    EXPECT_FALSE(session.document());
}

}  // namespace
