/*
 * Checks PageView against HeldRenderEngine, a fake engine that keeps every render request with an
 * unfinished promise, so each test decides when, in what order and with what each rendering
 * finishes. The fixture builds a document over that engine with two pages, each given as 100 by
 * 200, and one PageView. showPage sends requests, settle pumps events so requests reach the engine
 * and answers reach the view, and shownColour reads the top-left pixel. The tests cover the newest
 * rendering winning, the small-rescale rule, failed and rough renderings, and a page change
 * clearing the image.
 */
#include "ui/editor/page_view.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <memory>
#include <vector>

#include "app_harness.h"
#include "session/engine_document.h"

using namespace quillet;

namespace {

// An engine whose drawings wait until the test answers them, in any order.
class HeldRenderEngine : public PdfEngine {
public:
    struct Request {
        int width, height;
        // Shared, so the promise stays alive in this list after render returns its future, until
        // answer finishes it.
        std::shared_ptr<QPromise<std::optional<BgraPixels>>> promise;
    };
    std::vector<Request> requests;

    QFuture<EngineOpenResult> open(FileBytes, PasswordSource, int, std::stop_token) override { return {}; }
    QFuture<std::optional<std::string>> copyWithoutSecurity(DocumentId) override { return {}; }
    QFuture<std::optional<std::u32string>> pageText(DocumentId, int) override { return {}; }
    void close(DocumentId) override {}
    QFuture<std::optional<BgraPixels>> render(DocumentId, int, int width, int height,
                                              std::stop_token) override {
        auto promise = std::make_shared<QPromise<std::optional<BgraPixels>>>();
        // Started at once, so the future reports running until answer finishes it.
        promise->start();
        requests.push_back({width, height, promise});
        return promise->future();
    }

    // Answers request i with one colour (blue, green, red in BGRA order), or with no image.
    void answer(size_t i, std::optional<QRgb> colour, bool rough = false) {
        // at throws for an index with no request, so answering a request that was never made fails
        // loudly.
        Request& request = requests.at(i);
        std::optional<BgraPixels> pixels;
        if (colour) {
            // The pixels are width times height groups of four bytes in blue, green, red, alpha
            // order; a 2 by 1 answer in pure blue is 255, 0, 0, 255 twice. rough sets the flag
            // that the view reports through drawnRoughly.
            pixels = BgraPixels{request.width, request.height, {}, rough};
            for (int p = 0; p < request.width * request.height; ++p)
                pixels->bytes.insert(pixels->bytes.end(), {uint8_t(qBlue(*colour)), uint8_t(qGreen(*colour)),
                                                           uint8_t(qRed(*colour)), 255});
        }
        // An empty optional is how a failed rendering arrives.
        request.promise->addResult(pixels);
        request.promise->finish();
    }
};

struct PageViewFixture : testing::Test {
    std::shared_ptr<HeldRenderEngine> engine = std::make_shared<HeldRenderEngine>();
    std::shared_ptr<EngineDocument> document =
        std::make_shared<EngineDocument>(engine, 1, DocumentFacts{2, {{100, 200}, {100, 200}}, -1, 0});
    PageView view;

    void settle() {
        // Five rounds of event processing let queued work and any reply continuations run.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Alpha is masked off, so only the colour is compared.
    QRgb shownColour() const { return view.image().pixel(0, 0) & 0xFFFFFF; }
};

TEST_F(PageViewFixture, ShowsOnlyTheNewestRenderingWhateverOrderTheyArrive) {
    view.showPage(document, 0, 1.0);
    settle();
    view.showPage(document, 0, 2.0);
    settle();
    ASSERT_EQ(engine->requests.size(), 2u);
    // The width asked for is page width times scale times the device pixel ratio capped at 2: at
    // ratio 1 this gives 200, and at ratio 3 it gives 400.
    EXPECT_EQ(engine->requests[1].width, qRound(100 * 2.0 * std::min(view.devicePixelRatioF(), 2.0)));

    engine->answer(1, qRgb(0, 0, 255));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.hasImage(); }, 2000));
    EXPECT_EQ(shownColour(), qRgb(0, 0, 255) & 0xFFFFFF);
    // The older request is answered last; a view that keeps the newest rendering must ignore it.
    engine->answer(0, qRgb(255, 0, 0));
    settle();
    EXPECT_EQ(shownColour(), qRgb(0, 0, 255) & 0xFFFFFF) << "the older rendering is dropped";
}

TEST_F(PageViewFixture, KeepsItsImageForSmallRescalesAndWhenARenderingFails) {
    view.showPage(document, 0, 1.0);
    settle();
    engine->answer(0, qRgb(0, 255, 0));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.hasImage(); }, 2000));

    view.showPage(document, 0, 1.05);
    settle();
    // Going from 1.0 to 1.05 is a 5 % change, which asks for no new rendering; 1.3 is a 30 %
    // change and does.
    EXPECT_EQ(engine->requests.size(), 1u) << "5 % is within the rule";

    view.showPage(document, 0, 1.3);
    settle();
    ASSERT_EQ(engine->requests.size(), 2u);
    engine->answer(1, std::nullopt);
    settle();
    EXPECT_TRUE(view.hasImage());
    EXPECT_EQ(shownColour(), qRgb(0, 255, 0) & 0xFFFFFF) << "a failed rendering leaves the last image";
}

TEST_F(PageViewFixture, AnotherPageStartsWithoutAnImage) {
    view.showPage(document, 0, 1.0);
    settle();
    engine->answer(0, qRgb(0, 255, 0));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.hasImage(); }, 2000));
    view.showPage(document, 1, 1.0);
    // Cleared at once by showPage, before any rendering of page 1 is answered.
    EXPECT_FALSE(view.hasImage());
    settle();
    ASSERT_EQ(engine->requests.size(), 2u);
}

TEST_F(PageViewFixture, SaysOncePerPageThatItCouldOnlyDrawItRough) {
    std::vector<int> said;
    QObject::connect(&view, &PageView::drawnRoughly, [&said](int page) { said.push_back(page); });
    view.showPage(document, 0, 1.0);
    settle();
    engine->answer(0, qRgb(0, 255, 0));
    ASSERT_TRUE(testing_support::waitUntil([&] { return view.hasImage(); }, 2000));
    EXPECT_EQ(said, std::vector<int>{}) << "a drawing in full says nothing";

    view.showPage(document, 0, 1.5);
    settle();
    engine->answer(1, qRgb(0, 255, 0), true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !said.empty(); }, 2000));
    EXPECT_EQ(shownColour(), qRgb(0, 255, 0) & 0xFFFFFF) << "the rough picture is shown";
    view.showPage(document, 0, 2.0);
    settle();
    engine->answer(2, qRgb(0, 255, 0), true);
    settle();
    // Page 0, drawn rough at two scales, is reported only once; page 1 drawn rough is reported
    // next.
    EXPECT_EQ(said, std::vector<int>{0}) << "drawn again at another scale, the page is not said again";

    view.showPage(document, 1, 2.0);
    settle();
    engine->answer(3, qRgb(0, 255, 0), true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return said.size() == 2; }, 2000));
    EXPECT_EQ(said, (std::vector<int>{0, 1}));
}

}  // namespace
