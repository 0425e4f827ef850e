// The engine process driven by its client: what PDFium answers arrives
// unchanged, and an engine that stops, is killed or runs out of time is
// replaced without leaving a process behind.
#include "engine/engine_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "engine/cpu_time.h"
#include "engine/engine_location.h"
#include "engine/engine_process.h"
#include "engine_fixtures.h"
#include "hostile_pdfs.h"
#include "pdf_builder.h"
#include "support/test_files.h"

using namespace quillet;
using namespace testing_support;

namespace {

// A red page and a page of text, both 200 × 100 points.
std::string twoPages() {
    PdfBuilder builder;
    builder.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>")
        .stream(4, "", "1 0 0 rg 0 0 200 100 re f")
        .object(5,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 6 0 R "
                "/Resources << /Font << /F1 7 0 R >> >> >>")
        .stream(6, "", "BT /F1 12 Tf 10 50 Td (Hello engine) Tj ET")
        .object(7, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    return builder.withXrefTable();
}

const PasswordSource kNoPassword = [] { return std::optional<std::string>(); };

bool isRed(const BgraPixels& pixels) {
    for (size_t offset = 0; offset < pixels.bytes.size(); offset += 4)
        if (pixels.bytes[offset] != 0 || pixels.bytes[offset + 1] != 0 || pixels.bytes[offset + 2] != 255 ||
            pixels.bytes[offset + 3] != 255)
            return false;
    return !pixels.bytes.empty();
}

class Engine : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_ENGINE(); }
    void TearDown() override { EXPECT_EQ(zombieChildren(), std::vector<pid_t>{}); }
};

TEST_F(Engine, AnswersAsPdfiumDoes) {
    EngineClient client;
    EngineOpenResult opened = client.open(twoPages(), kNoPassword, 500);
    ASSERT_NE(opened.id, 0u);
    EXPECT_EQ(opened.facts.pageCount, 2);
    EXPECT_EQ(opened.facts.securityRevision, -1);
    ASSERT_EQ(opened.facts.pageSizes.size(), 2u);
    EXPECT_DOUBLE_EQ(opened.facts.pageSizes[1].width, 200);
    EXPECT_DOUBLE_EQ(opened.facts.pageSizes[1].height, 100);

    auto pixels = client.render(opened.id, 0, 40, 20);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 40);
    EXPECT_EQ(pixels->bytes.size(), 40u * 20u * 4u);
    EXPECT_TRUE(isRed(*pixels));
    auto largest = client.render(opened.id, 0, kMaxRenderSide, kMaxRenderSide);
    ASSERT_TRUE(largest);
    EXPECT_TRUE(isRed(*largest));

    auto text = client.pageText(opened.id, 1);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(U"Hello engine"), std::u32string::npos);
    auto none = client.pageText(opened.id, 0);
    EXPECT_TRUE(none && none->empty()) << "a page without text";

    auto copy = client.copyWithoutSecurity(opened.id);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->starts_with("%PDF-"));
}

TEST_F(Engine, RefusalsAreAnswersNotFailures) {
    EngineClient client;
    EXPECT_EQ(client.open(std::string("%PDF-1.7\nnot a document\n"), kNoPassword, 500).id, 0u);
    const DocumentId id = client.open(twoPages(), kNoPassword, 500).id;
    const int64_t engine = client.processId();
    struct Case {
        const char* what;
        DocumentId id;
        int page, width, height;
    };
    const Case cases[] = {{"page beyond the last", id, 2, 10, 10},
                          {"negative page", id, -1, 10, 10},
                          {"no width", id, 0, 0, 10},
                          {"too tall", id, 0, 10, kMaxRenderSide + 1},
                          {"a document never opened", 999, 0, 10, 10}};
    for (const Case& c : cases) EXPECT_FALSE(client.render(c.id, c.page, c.width, c.height)) << c.what;
    EXPECT_FALSE(client.pageText(id, 2)) << "text of a page beyond the last";
    EXPECT_FALSE(client.pageText(999, 0)) << "text of a document never opened";
    client.close(id);
    EXPECT_FALSE(client.render(id, 0, 10, 10)) << "a closed document";
    EXPECT_EQ(client.processId(), engine) << "no refusal ends the engine";
}

// A page that takes PDFium far longer to draw than the drawing's time limit,
// one cheap step at a time: thousands of fills of the whole page.
std::string slowPage() {
    std::string content;
    for (int fill = 0; fill < 5000; ++fill) content += "1 0 0 rg 0 0 200 100 re f\n";
    PdfBuilder builder;
    builder.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>")
        .stream(4, "", content);
    return builder.withXrefTable();
}

TEST_F(Engine, ADrawingItsCallerStopsEndsWithoutImageAndKeepsTheEngine) {
    EngineClient client;
    const DocumentId slow = client.open(slowPage(), kNoPassword, 500).id;
    const DocumentId plain = client.open(twoPages(), kNoPassword, 500).id;
    const int64_t engine = client.processId();
    EXPECT_FALSE(client.render(plain, 0, 100, 50, [] { return true; })) << "stopped before it started";

    const auto start = std::chrono::steady_clock::now();
    const auto stopSoon = [start] {
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(100);
    };
    EXPECT_FALSE(client.render(slow, 0, 3000, 1500, stopSoon)) << "stopped while drawing";
    EXPECT_EQ(client.processId(), engine) << "the engine paused the drawing itself; nothing was ended";
    EXPECT_TRUE(client.render(plain, 0, 100, 50, [] { return false; }))
        << "the next drawing is not cancelled";
}

TEST_F(Engine, AnEngineKilledWhileIdleIsReplacedAndItsDocumentsReopened) {
    EngineClient client;
    const DocumentId first = client.open(twoPages(), kNoPassword, 500).id;
    const DocumentId second = client.open(twoPages(), kNoPassword, 500).id;
    client.leaveOutForms(second);
    const auto killed = static_cast<pid_t>(client.processId());
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    waitUntilEnded(killed);

    auto pixels = client.render(first, 0, 20, 10);
    ASSERT_TRUE(pixels) << "the next operation starts a new engine and reopens the document";
    EXPECT_TRUE(isRed(*pixels));
    EXPECT_NE(client.processId(), killed);
    EXPECT_FALSE(processExists(killed)) << "the killed engine was waited for";
    EXPECT_TRUE(client.pageText(second, 1)) << "every document comes back, when it is next used";
}

TEST_F(Engine, AnEngineStartedElsewhereIsDrivenByTheClientThatAdoptsIt) {
    // As the command line hands the engine it started to its module.
    EngineHandOver started = EngineProcess::handOver(EngineProcess::start(enginePath(), kEngineMemoryLimit));
    const auto handedOver = static_cast<pid_t>(started.processId);
    {
        EngineClient client;
        client.adopt(started);
        EXPECT_EQ(client.processId(), handedOver);
        const DocumentId id = client.open(twoPages(), kNoPassword, 500).id;
        auto pixels = client.render(id, 0, 20, 10);
        ASSERT_TRUE(pixels) << "the pixels mapped from the handed-over memory";
        EXPECT_TRUE(isRed(*pixels));
        EXPECT_EQ(client.processId(), handedOver) << "no other engine was started";
    }
    EXPECT_FALSE(processExists(handedOver)) << "its new owner ended it";

    // One whose shared pixels cannot be mapped here is ended, and the first
    // operation starts a new one.
    EngineHandOver broken = EngineProcess::handOver(EngineProcess::start(enginePath(), kEngineMemoryLimit));
    const auto brokenId = static_cast<pid_t>(broken.processId);
    close(broken.pixels);
    broken.pixels = kNoHandle;
    EngineClient client;
    client.adopt(broken);
    EXPECT_EQ(client.processId(), 0);
    EXPECT_FALSE(processExists(brokenId));
    EXPECT_NE(client.open(twoPages(), kNoPassword, 500).id, 0u);
    EXPECT_NE(client.processId(), brokenId);
}

TEST_F(Engine, PasswordsAreAskedForOnceEachAndTheOneThatOpenedIsKeptForReopening) {
    TemporaryFolder folder("quillet-engine-password");
    writeFile(folder.path() / "plain.pdf", twoPages());
    auto made = runCommand("qpdf --encrypt secret owner 256 -- " + quoted(folder.path() / "plain.pdf") + " " +
                           quoted(folder.path() / "locked.pdf"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string locked = readFile(folder.path() / "locked.pdf");

    EngineClient client;
    std::vector<std::string> given = {"wrong", "secret", "never asked"};
    size_t asked = 0;
    const PasswordSource source = [&]() -> std::optional<std::string> {
        return asked < given.size() ? std::optional(given[asked++]) : std::nullopt;
    };
    EngineOpenResult opened = client.open(locked, source, 500);
    ASSERT_NE(opened.id, 0u);
    EXPECT_EQ(asked, 2u);
    EXPECT_NE(opened.facts.securityRevision, -1);
    asked = 0;
    given = {"wrong"};
    EXPECT_EQ(client.open(locked, source, 500).id, 0u) << "the source ran out";
    EXPECT_EQ(asked, 1u);

    const auto engine = static_cast<pid_t>(client.processId());
    kill(engine, SIGKILL);
    waitUntilEnded(engine);
    EXPECT_TRUE(client.render(opened.id, 0, 20, 10)) << "reopened with the password that opened it";
}

using Bgra = std::array<uint8_t, 4>;
constexpr Bgra kRed = {0, 0, 255, 255};
constexpr Bgra kBlue = {255, 0, 0, 255};

Bgra pixelAt(const BgraPixels& pixels, int x, int y) {
    const size_t at = 4 * (size_t(y) * size_t(pixels.width) + size_t(x));
    return {pixels.bytes[at], pixels.bytes[at + 1], pixels.bytes[at + 2], pixels.bytes[at + 3]};
}

// The heavy page at this size takes PDFium about 1.8 s of processor time, and
// at half the width and height about 0.5 s (measured on a quiet machine;
// shared processors have made it up to half as much again).
constexpr int kHeavyFills = 1350;
constexpr int kHeavyWidth = 2000;
constexpr int kHeavyHeight = 1000;

std::chrono::milliseconds since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// The processor time one drawing of the heavy page takes at the given size,
// in an engine of its own with a generous limit.
std::chrono::milliseconds processorTimeToDraw(int width, int height) {
    EngineLimits generous;
    generous.draw = std::chrono::milliseconds(60'000);
    EngineClient measuring(generous);
    const DocumentId page = measuring.open(heavyPage(kHeavyFills), kNoPassword, 500).id;
    const auto before = cpuTimeOf(measuring.processId(), kNoHandle).value_or(std::chrono::nanoseconds(0));
    if (page == 0 || !measuring.render(page, 0, width, height)) return {};
    const auto used = cpuTimeOf(measuring.processId(), kNoHandle).value_or(before) - before;
    return std::chrono::duration_cast<std::chrono::milliseconds>(used);
}

// What a page gives must not depend on what else the computer is doing: the
// drawing limit counts the engine's processor time, which other processes do
// not use up. With twice as many busy processes as processors, the drawing
// takes longer on the clock than its limit.
TEST_F(Engine, AHeavyPageIsDrawnInFullOnABusyMachineAsOnAnIdleOne) {
    // The page's processor time differs between builds (a sanitized engine
    // takes longer) and machines: the limit is set from one quiet drawing of
    // it, with room to spare, rather than guessed.
    const std::chrono::milliseconds quiet = processorTimeToDraw(kHeavyWidth, kHeavyHeight);
    ASSERT_GT(quiet.count(), 0);
    EngineLimits limits;
    limits.draw = std::max(std::chrono::milliseconds(4000), 2 * quiet);
    RecordProperty("processor_limit_ms", int(limits.draw.count()));
    EngineClient client(limits);
    const DocumentId heavy = client.open(heavyPage(kHeavyFills), kNoPassword, 500).id;
    ASSERT_NE(heavy, 0u);
    const int64_t engine = client.processId();
    // Draws the page, noting the time it took on the clock and in the engine
    // for whoever reads the results.
    const auto draw = [&](const std::string& machine) {
        const auto usedBefore = cpuTimeOf(engine, kNoHandle).value_or(std::chrono::nanoseconds(0));
        const auto start = std::chrono::steady_clock::now();
        std::optional<BgraPixels> drawn = client.render(heavy, 0, kHeavyWidth, kHeavyHeight);
        RecordProperty(machine + "_clock_ms", int(since(start).count()));
        const auto usedAfter = cpuTimeOf(engine, kNoHandle).value_or(usedBefore);
        RecordProperty(
            machine + "_processor_ms",
            int(std::chrono::duration_cast<std::chrono::milliseconds>(usedAfter - usedBefore).count()));
        return drawn;
    };
    const std::optional<BgraPixels> idle = draw("idle");
    std::optional<BgraPixels> busy;
    {
        BusyProcessors others(2 * std::max(1u, std::thread::hardware_concurrency()));
        ASSERT_GT(others.running(), 0u);
        busy = draw("busy");
    }
    ASSERT_TRUE(idle && busy);
    EXPECT_FALSE(idle->rough);
    EXPECT_FALSE(busy->rough) << "drawn in full on the busy machine too";
    EXPECT_TRUE(idle->bytes == busy->bytes) << "the same picture";
    EXPECT_EQ(client.processId(), engine) << "no limit was reached";
}

TEST_F(Engine, APagePastTheDrawingLimitComesRoughFromANewEngine) {
    // Below the heavy page's full drawing and above its rough one, with room
    // either way: between the two as measured here, for builds and processors
    // that run slower.
    const std::chrono::milliseconds full = processorTimeToDraw(kHeavyWidth, kHeavyHeight);
    const std::chrono::milliseconds half = processorTimeToDraw(kHeavyWidth / 2, kHeavyHeight / 2);
    if (full < 2 * half) GTEST_SKIP() << "the rough drawing costs too nearly as much as the full one here";
    EngineLimits limits;
    limits.draw = std::chrono::milliseconds(static_cast<int64_t>(
        std::sqrt(static_cast<double>(full.count()) * static_cast<double>(half.count()))));
    RecordProperty("processor_limit_ms", int(limits.draw.count()));
    EngineClient client(limits);
    const DocumentId heavy = client.open(heavyPage(kHeavyFills), kNoPassword, 500).id;
    ASSERT_NE(heavy, 0u);
    const auto first = static_cast<pid_t>(client.processId());

    const std::optional<BgraPixels> rough = client.render(heavy, 0, kHeavyWidth, kHeavyHeight);
    ASSERT_TRUE(rough);
    EXPECT_TRUE(rough->rough);
    ASSERT_EQ(rough->width, kHeavyWidth) << "the size asked for";
    ASSERT_EQ(rough->height, kHeavyHeight);
    ASSERT_EQ(rough->bytes.size(), size_t(4) * kHeavyWidth * kHeavyHeight);
    for (int y : {0, kHeavyHeight / 2, kHeavyHeight - 1}) {
        EXPECT_EQ(pixelAt(*rough, 0, y), kRed);
        EXPECT_EQ(pixelAt(*rough, kHeavyWidth / 2 - 10, y), kRed);
        EXPECT_EQ(pixelAt(*rough, kHeavyWidth / 2 + 10, y), kBlue);
        EXPECT_EQ(pixelAt(*rough, kHeavyWidth - 1, y), kBlue);
    }
    EXPECT_NE(client.processId(), 0) << "the rough drawing was made in a new engine, which is kept";
    EXPECT_NE(client.processId(), first);
    EXPECT_FALSE(processExists(first)) << "the engine past the limit was ended";

    const auto second = static_cast<pid_t>(client.processId());
    const std::optional<BgraPixels> small = client.render(heavy, 0, kHeavyWidth / 4, kHeavyHeight / 4);
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->rough) << "a size within the limit is drawn in full";
    EXPECT_EQ(client.processId(), second);
}

// An engine that does not get to work uses no processor time: the clock ends
// it, at kEngineWallClockAllowance times the limit.
TEST_F(Engine, AnEngineThatNeverGetsToWorkIsEndedByTheClock) {
    EngineLimits limits;
    limits.text = std::chrono::milliseconds(300);
    EngineClient client(limits);
    const DocumentId id = client.open(twoPages(), kNoPassword, 500).id;
    const auto stopped = static_cast<pid_t>(client.processId());
    ASSERT_EQ(kill(stopped, SIGSTOP), 0);
    EXPECT_THROW(client.pageText(id, 1), EngineTimeLimitError);
    EXPECT_FALSE(processExists(stopped));
    EXPECT_TRUE(client.pageText(id, 1)) << "a new engine answers";
}

// Drawing a page whose form PDFium builds without end: the form layer is
// made on the first drawing, and again on the rough one.
TEST_F(Engine, AnOperationPastItsTimeLimitEndsTheEngineAndTheNextOneWorks) {
    EngineLimits limits;
    limits.draw = std::chrono::milliseconds(1500);
    EngineClient client(limits);
    const DocumentId endless = client.open(repeatedFieldTree(), kNoPassword, 500).id;
    const DocumentId plain = client.open(twoPages(), kNoPassword, 500).id;
    ASSERT_NE(endless, 0u);
    const auto timedOut = static_cast<pid_t>(client.processId());
    EXPECT_THROW(client.render(endless, 0, 50, 50), EngineTimeLimitError) << "no rough drawing either";
    EXPECT_EQ(client.processId(), 0) << "ended at once";
    EXPECT_FALSE(processExists(timedOut));
    EXPECT_TRUE(client.render(plain, 0, 20, 10));

    client.leaveOutForms(endless);
    EXPECT_TRUE(client.render(endless, 0, 50, 50)) << "without its form layer the page draws";
}

TEST_F(Engine, AnEngineKilledInTheMiddleOfADrawingFailsThatDrawingOnly) {
    EngineClient client;
    const DocumentId endless = client.open(repeatedFieldTree(), kNoPassword, 500).id;
    const DocumentId plain = client.open(twoPages(), kNoPassword, 500).id;
    const auto drawing = static_cast<pid_t>(client.processId());
    std::thread killer([drawing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(drawing, SIGKILL);
    });
    EXPECT_THROW(client.render(endless, 0, 50, 50), EngineStoppedError);
    killer.join();
    EXPECT_TRUE(client.render(plain, 0, 20, 10));
    EXPECT_FALSE(processExists(drawing));
}

// An engine program that speaks other messages (an installation with parts
// of two versions) is ended before a request reaches it, and the user reads
// what mends it; every engine started from it after fails alike.
TEST(EngineProgram, AnEngineSpeakingOtherMessagesIsEndedWithASentenceForTheUser) {
    const struct {
        const char* what;
        const char* program;
    } cases[] = {{"another version", OTHER_VERSION_ENGINE}, {"no announcement", UNANNOUNCED_ENGINE}};
    for (const auto& c : cases) {
        EngineClient client({}, c.program);
        client.startAhead();
        const auto started = static_cast<pid_t>(client.processId());
        ASSERT_NE(started, 0) << c.what;
        try {
            client.open(twoPages(), kNoPassword, 500);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const EngineMismatchError& error) {
            EXPECT_EQ(error.message(),
                      "The PDF engine does not match this version of Quillet. Reinstall Quillet.")
                << c.what;
        }
        EXPECT_EQ(client.processId(), 0) << c.what;
        EXPECT_FALSE(processExists(started)) << c.what << ": ended and waited for";
        EXPECT_THROW(client.open(twoPages(), kNoPassword, 500), EngineMismatchError) << c.what;
    }
    EXPECT_EQ(zombieChildren(), std::vector<pid_t>{});
}

TEST(EngineProgram, AMissingProgramIsNamedInTheFailure) {
    EngineClient client({}, "/nonexistent/quillet_engine");
    try {
        client.open(twoPages(), kNoPassword, 500);
        FAIL() << "opened without an engine";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/quillet_engine"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(client.processId(), 0);
}

}  // namespace
