// The open rules in front of the engine and around it, with a fake engine.
#include "session/open_with_engine.h"

#include <gtest/gtest.h>

#include "fake_engine.h"
#include "future_outcome.h"

using namespace quillet;
using testing_support::failureOf;
using testing_support::FakeEngine;

namespace {

// The sentence for kDocumentSizeLimit, which these cases pin to 50 MB.
const std::string kLimitMessage = "DocumentError: Choose a PDF smaller than 50 MB.";

// Writes a valid header and pads with spaces to exactly `size` bytes, so only the size decides the
// outcome; resize would cut the header for sizes under 9.
std::string pdfOfSize(size_t size) {
    std::string bytes = "%PDF-1.7\n";
    bytes.resize(size, ' ');
    return bytes;
}

struct BytesCase {
    const char* name;
    std::string bytes;
    size_t limit;
    std::string failure;  // "" when the bytes reach the engine
};

TEST(OpenWithEngine, RefusesBytesBeforeTheEngineSeesThem) {
    // The check order shown here: emptiness first, even with a limit of 0, then size, so 1 MB plus
    // one byte of 'x' fails on size and not on its header. Then comes an exact, case-sensitive
    // "%PDF-" at byte 0. A file of exactly the limit passes.
    const BytesCase cases[] = {
        {"empty", "", kDocumentSizeLimit, "DocumentError: The PDF file is empty."},
        {"empty beats size", "", 0, "DocumentError: The PDF file is empty."},
        {"exactly the limit", pdfOfSize(kDocumentSizeLimit), kDocumentSizeLimit, ""},
        {"one byte over", pdfOfSize(kDocumentSizeLimit + 1), kDocumentSizeLimit, kLimitMessage},
        {"check limit", pdfOfSize(kSignedCopySizeLimit + 1), kSignedCopySizeLimit,
         "DocumentError: Choose a PDF smaller than 100 MB."},
        {"size beats header", std::string(kBytesPerMegabyte + 1, 'x'), kBytesPerMegabyte,
         "DocumentError: Choose a PDF smaller than 1 MB."},
        {"byte-order mark", "\xEF\xBB\xBF%PDF-1.7\n", kDocumentSizeLimit,
         "DocumentError: This file is not a PDF."},
        {"blank line first", "\n%PDF-1.7\n", kDocumentSizeLimit, "DocumentError: This file is not a PDF."},
        {"four bytes", "%PDF", kDocumentSizeLimit, "DocumentError: This file is not a PDF."},
        {"lower case", "%pdf-1.7", kDocumentSizeLimit, "DocumentError: This file is not a PDF."},
        {"marker alone", "%PDF-", kDocumentSizeLimit, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<FakeEngine>();
        EXPECT_EQ(failureOf(openWithEngine(engine, c.bytes, c.limit, std::nullopt)), c.failure);
        // The engine is reached only when every check passes, so openedBytes holds one open or
        // none.
        EXPECT_EQ(engine->openedBytes.size(), c.failure.empty() ? 1u : 0u);
    }
}

TEST(OpenWithEngine, LimitMessageNamesWholeMegabytesRoundedDown) {
    auto engine = std::make_shared<FakeEngine>();
    // 3 MB less one byte is 2.99 MB; the message floors this to whole megabytes and names 2 MB
    // rather than 3.
    const size_t limit = 3 * kBytesPerMegabyte - 1;  // 2.99... MB
    EXPECT_EQ(failureOf(openWithEngine(engine, pdfOfSize(limit + 1), limit, std::nullopt)),
              "DocumentError: Choose a PDF smaller than 2 MB.");
}

TEST(OpenWithEngine, TriesWithoutPasswordFirstAndTheGivenOneOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> userPassword;
        std::optional<std::string> given;
        std::vector<std::optional<std::string>> tried;
        std::string failure;
    };
    const std::string damaged =
        "DocumentError: This PDF could not be opened. It may be damaged or need a password.";
    const std::string wrong = "DocumentError: This PDF could not be opened with that password.";
    // The fake keeps asking the password source while the password is wrong. The expected tries
    // show the source gives the given password once and then nothing, and is never asked when no
    // password is needed.
    const Case cases[] = {
        {"no user password, none given", std::nullopt, std::nullopt, {std::nullopt}, ""},
        {"no user password, one given: not used", std::nullopt, "secret", {std::nullopt}, ""},
        {"needs one, none given", "secret", std::nullopt, {std::nullopt}, damaged},
        {"needs one, right one given", "secret", "secret", {std::nullopt, "secret"}, ""},
        {"needs one, wrong one tried once", "secret", "guess", {std::nullopt, "guess"}, wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<FakeEngine>();
        engine->userPassword = c.userPassword;
        EXPECT_EQ(failureOf(openWithEngine(engine, "%PDF-1.7", kDocumentSizeLimit, c.given)), c.failure);
        EXPECT_EQ(engine->passwordsTried, c.tried);
    }
}

TEST(OpenWithEngine, DamagedFileMessageDependsOnWhetherAPasswordWasGiven) {
    auto engine = std::make_shared<FakeEngine>();
    // With opens false, the fake fails without asking for a password, so the sentence depends only
    // on whether one was passed in.
    engine->opens = false;
    EXPECT_EQ(failureOf(openWithEngine(engine, "%PDF-1.7", kDocumentSizeLimit, std::nullopt)),
              "DocumentError: This PDF could not be opened. It may be damaged or need a password.");
    EXPECT_EQ(failureOf(openWithEngine(engine, "%PDF-1.7", kDocumentSizeLimit, "pw")),
              "DocumentError: This PDF could not be opened with that password.");
}

TEST(OpenWithEngine, PageCountRulesCloseTheRefusedDocument) {
    struct Case {
        int pages;
        std::string failure;
    };
    const Case cases[] = {
        {0, "DocumentError: No pages were found in this PDF."},
        {1, ""},
        {500, ""},
        {501, "DocumentError: This PDF has 501 pages. Up to 500 pages are supported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        auto engine = std::make_shared<FakeEngine>();
        // This is the page count the fake reports after a successful open.
        engine->facts.pageCount = c.pages;
        auto opening = openWithEngine(engine, "%PDF-1.7", kDocumentSizeLimit, std::nullopt);
        EXPECT_EQ(failureOf(opening), c.failure);
        // kMaxPages is handed to the engine as its page limit on every open, refused or not.
        EXPECT_EQ(engine->pageLimits, std::vector<int>{kMaxPages});
        if (c.failure.empty()) {
            EXPECT_TRUE(engine->closed.empty());
            auto document = opening.result();
            EXPECT_EQ(document->pageCount(), c.pages);
            // Closing twice must reach the engine once. A refused document is closed by
            // openWithEngine, so both paths end with only the fake's first id, 1.
            document->close();
            document->close();
        }
        EXPECT_EQ(engine->closed, std::vector<DocumentId>{1}) << "closed exactly once";
    }
}

TEST(OpenWithEngine, DocumentIsClosedWhenItsLastOwnerLetsGo) {
    auto engine = std::make_shared<FakeEngine>();
    {
        auto document = openWithEngine(engine, "%PDF-1.7", kDocumentSizeLimit, std::nullopt).result();
        // The document stays open while this shared pointer lives; dropping the last owner closes
        // it without an explicit close.
        EXPECT_TRUE(engine->closed.empty());
    }
    EXPECT_EQ(engine->closed, std::vector<DocumentId>{1});
}

TEST(OpenWithEngine, AnEngineThatCannotWorkFailsWithItsInternalError) {
    // Its open gives a future holding a plain runtime_error. openWithEngine passes that on instead
    // of turning it into a DocumentError, so failureOf reports it as internal.
    struct BrokenEngine : FakeEngine {
        QFuture<EngineOpenResult> open(FileBytes, PasswordSource, int, std::stop_token) override {
            return QtFuture::makeExceptionalFuture<EngineOpenResult>(
                std::make_exception_ptr(std::runtime_error("PDFium could not be loaded: nowhere")));
        }
    };
    EXPECT_EQ(
        failureOf(openWithEngine(std::make_shared<BrokenEngine>(), "%PDF-1.7", kDocumentSizeLimit, "pw")),
        "internal: PDFium could not be loaded: nowhere");
}

}  // namespace
