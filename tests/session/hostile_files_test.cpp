// Files made to keep PDFium busy without end or to take all memory: each
// ends within the engine's limits with a sentence the user can act on, our
// own process stays small, and the next file opens at once.
#include <gtest/gtest.h>

#include <thread>

#include "engine_fixtures.h"
#include "future_outcome.h"
#include "hostile_pdfs.h"
#include "session/document_open_flow.h"
#include "session/open_with_engine.h"
#include "session/pdfium_engine.h"
#include "session/process_engine.h"
#include "session/render_page.h"
#include "session/signed_copy_check.h"
#include "session_fixtures.h"

using namespace quillet;
using namespace testing_support;

namespace {

constexpr const char* kPageTooComplex =
    "DocumentError: Page 1 of this PDF is too complex to read within the safe limits.";
constexpr const char* kPageNotDrawn = "DocumentError: Page 1 could not be drawn.";
// Our own process never holds a hostile file's inflated data.
constexpr long kOwnMemoryCeilingKilobytes = 200 * 1024;

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        SKIP_WITHOUT_ENGINE();
        engine_ = pdfiumEngine();
        ASSERT_TRUE(dynamic_cast<ProcessEngine*>(engine_.get())) << "PDFium runs in the engine process";
    }

    void TearDown() override {
        if (!engine_) return;
        // The session stays usable: a normal file opens and draws at once.
        auto normal = openDocumentBytes(engine_, onePage("0 0 1 rg 0 0 612 792 re f"), std::nullopt).result();
        EXPECT_EQ(renderPage(*normal.document, 0, 30, 40).result().bytes.size(), 30u * 40u * 4u);
        EXPECT_LT(peakResidentKilobytes(), kOwnMemoryCeilingKilobytes);
        normal.document->close();
        EXPECT_EQ(zombieChildren(), std::vector<pid_t>{});
    }

    std::shared_ptr<EngineDocument> openedInEngine(const std::string& bytes) {
        return openWithEngine(engine_, bytes, kDocumentSizeLimit, std::nullopt).result();
    }

    // The check after saving, as `quillet sign` runs it, looking for a typed
    // text on page 1.
    std::string checkOf(const std::string& bytes) {
        PlacedItem typed;
        typed.kind = ItemKind::text;
        typed.page = 0;
        typed.text = "Jane";
        return failureOf(checkSignedCopy(engine_, bytes, {1, {}, false, {typed}}));
    }

    std::shared_ptr<PdfEngine> engine_;
};

TEST_F(HostileFiles, AGibibyteOfContentFailsItsDrawingWhereverItHides) {
    struct Case {
        const char* place;
        ContentBombPlace where;
        const char* check;  // the check reads page text, which leaves appearances aside
    };
    const Case cases[] = {
        {"page content", ContentBombPlace::pageContent, kPageTooComplex},
        {"form XObject", ContentBombPlace::formXObject, kPageTooComplex},
        {"content array", ContentBombPlace::contentArray, kPageTooComplex},
        {"field appearance", ContentBombPlace::fieldAppearance,
         "DocumentError: The text \"Jane\" could not be found on page 1."},
    };
    for (const Case& c : cases) {
        const std::string bytes = contentBomb(c.where);
        auto opened = openDocumentBytes(engine_, bytes, std::nullopt);
        ASSERT_EQ(failureOf(opened), "") << c.place << ": nothing is inflated at open";
        EXPECT_EQ(failureOf(renderPage(*opened.result().document, 0, 200, 200)), kPageNotDrawn) << c.place;
        EXPECT_EQ(checkOf(bytes), c.check) << c.place;
    }
}

// Files our own reader sees through long before PDFium's open would reach its
// limit: the reader's sentence comes at once and the engine is stopped.
TEST_F(HostileFiles, WhatTheReaderRefusesStopsTheEnginesOpen) {
    const struct {
        const char* name;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"an object stream of a gibibyte", objectStreamBomb(),
         "UserMessageError: A PDF stream expands beyond the safe limit."},
        {"1 MB of streams without end", unendedStreams(size_t(1) << 20),
         "UserMessageError: This PDF is damaged beyond repair."},
        {"20 MB of streams without end", unendedStreams(size_t(20) << 20),
         "UserMessageError: This PDF is damaged beyond repair."},
    };
    auto* process = dynamic_cast<ProcessEngine*>(engine_.get());
    for (const auto& c : cases) {
        // A normal open first, so that an engine is running.
        openDocumentBytes(engine_, onePage(""), std::nullopt).result().document->close();
        const int64_t engine = process->processId();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(failureOf(openDocumentBytes(engine_, c.bytes, std::nullopt)), c.refusal) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, EngineLimits{}.open)
            << c.name << ": not left to the limit";
        EXPECT_FALSE(processExists(static_cast<pid_t>(engine))) << c.name << ": the engine was stopped";
    }
}

TEST_F(HostileFiles, AFieldTreeOfRepeatedNodesIsDrawnWithoutItsFormLayer) {
    auto opened = openDocumentBytes(engine_, repeatedFieldTree(), std::nullopt).result();
    EXPECT_EQ(renderPage(*opened.document, 0, 50, 50).result().bytes.size(), 50u * 50u * 4u);
}

TEST_F(HostileFiles, AnEngineKilledInTheMiddleOfADrawingFailsOnlyThatDrawing) {
    auto* process = dynamic_cast<ProcessEngine*>(engine_.get());
    // Without leaving its form layer out, this page takes PDFium minutes.
    auto endless = openedInEngine(repeatedFieldTree());
    auto plain = openedInEngine(onePage("1 0 0 rg 0 0 612 792 re f"));
    auto previous = renderPage(*plain, 0, 6, 8).result();

    auto drawing = renderPage(*endless, 0, 50, 50);
    const auto engine = static_cast<pid_t>(process->processId());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(engine, SIGKILL), 0);
    EXPECT_EQ(failureOf(drawing), kPageNotDrawn);

    auto next = renderPage(*plain, 0, 6, 8).result();
    EXPECT_EQ(next.bytes, previous.bytes) << "the next drawing works, in a new engine";
    EXPECT_NE(process->processId(), engine);
    EXPECT_FALSE(processExists(engine));
}

}  // namespace
