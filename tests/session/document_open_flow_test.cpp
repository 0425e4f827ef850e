// The open flow with PDFium and the own reader, on small documents written here.
#include "session/document_open_flow.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_engine.h"
#include "pdf/read/page_tree.h"
#include "session/pdfium_engine.h"
#include "session_fixtures.h"

using namespace quillet;
using testing_support::FakeEngine;

namespace {

// How an open ended, naming the type of what it threw.
std::string outcomeOf(QFuture<OpenedDocument> opening) {
    try {
        opening.waitForFinished();
        return "opened";
    } catch (const PasswordNeededError& error) {
        return "PasswordNeededError: " + error.message();
    } catch (const DocumentError& error) {
        return "DocumentError: " + error.message();
    } catch (const UserMessageError& error) {
        return "UserMessageError: " + error.message();
    }
}

}  // namespace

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

// The engine's refusal is answered by its kind: a missing password is asked
// for when the file looks encrypted; a file the engine could not open or
// found damaged is explained by the own reader when it can; other refusals
// stand as they are.
TEST(DocumentOpenFlow, TheEnginesRefusalIsAnsweredByItsKind) {
    const std::string readable = testing_support::onePage();
    const std::string unreadable = "%PDF-1.7\nnothing here at all\n";
    const std::string readerCause = "UserMessageError: This PDF is damaged beyond repair.";
    const std::string cannotOpen =
        "DocumentError: This PDF could not be opened. It may be damaged or need a password.";
    const std::string noPages = "DocumentError: No pages were found in this PDF.";
    const auto refuses = [](FakeEngine& engine) { engine.opens = false; };
    const auto noPage = [](FakeEngine& engine) { engine.facts = {0, {}, -1, 0}; };
    const auto locked = [](FakeEngine& engine) { engine.userPassword = "right"; };
    const auto tooLong = [](FakeEngine& engine) { engine.facts.pageCount = 501; };
    const struct {
        const char* name;
        std::function<void(FakeEngine&)> script;
        std::string bytes;
        std::optional<std::string> password;
        std::string outcome;
    } cases[] = {
        {"refused, looks encrypted",
         refuses,
         readable + "% /Encrypt\n",
         {},
         "PasswordNeededError: This PDF could not be opened. It may be damaged or need a password."},
        {"refused, the reader knows why", refuses, unreadable, {}, readerCause},
        {"refused, the reader reads it", refuses, readable, {}, cannotOpen},
        {"refused with a password, the reader knows why", locked, unreadable, "wrong",
         "DocumentError: This PDF could not be opened with that password."},
        {"no pages, the reader knows why", noPage, unreadable, {}, readerCause},
        {"no pages, looks encrypted", noPage, readable + "% /Encrypt\n", {}, noPages},
        {"no pages, the reader reads it", noPage, readable, {}, noPages},
        {"too many pages, the reader knows why",
         tooLong,
         unreadable,
         {},
         "DocumentError: This PDF has 501 pages. Up to 500 pages are supported."},
    };
    for (const auto& c : cases) {
        auto engine = std::make_shared<FakeEngine>();
        c.script(*engine);
        EXPECT_EQ(outcomeOf(openDocumentBytes(engine, c.bytes, c.password)), c.outcome) << c.name;
    }
}
