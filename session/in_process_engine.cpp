/*
 * Runs PDFium inside this process on a single-thread pool, behind the PdfEngine interface. Every
 * call queues a lambda through runInPool, so PdfiumDocuments and the id counter are touched by
 * that one thread only, in the order the calls were queued. The library is loaded on the first
 * call that needs it. Destruction queues its release on the same worker and waits until all queued
 * work has run.
 */
#include "session/in_process_engine.h"

#include <QThreadPool>
#include <memory>

#include "engine/pdfium_documents.h"
#include "engine/pdfium_library.h"
#include "session/run_in_pool.h"

namespace quillet {

namespace {

// The worker's thread is kept for the engine's whole life.
constexpr int kWorkerNeverExpires = -1;

class InProcessEngine final : public PdfEngine {
public:
    InProcessEngine() {
        // Only one thread ever calls PDFium. The library keeps process-wide state, so calls must
        // not overlap.
        worker_.setMaxThreadCount(1);
        worker_.setExpiryTimeout(kWorkerNeverExpires);
    }

    ~InProcessEngine() override {
        // The reset is queued behind any pending calls, and waitForDone blocks until it has run.
        // So PdfiumDocuments is destroyed on the worker that made it, and no queued lambda runs
        // against a destroyed engine.
        onWorker([this] { documents_.reset(); });
        worker_.waitForDone();
    }

    // PDFium in this process cannot be interrupted: an open is finished.
    QFuture<EngineOpenResult> open(FileBytes bytes, PasswordSource password, int pageLimit,
                                   std::stop_token) override {
        return onWorker(
            [this, bytes = std::move(bytes), password = std::move(password), pageLimit]() mutable {
                // Ids start at 1 and only the worker increments them, so no two opens share an id.
                // When the open fails, the result returned is an empty EngineOpenResult.
                const DocumentId id = nextId_++;
                auto facts = documents().open(id, std::move(bytes), password, pageLimit);
                return facts ? EngineOpenResult{id, std::move(*facts)} : EngineOpenResult{};
            });
    }

    QFuture<std::optional<std::string>> copyWithoutSecurity(DocumentId id) override {
        return onWorker([this, id] { return documents().copyWithoutSecurity(id); });
    }

    QFuture<std::optional<BgraPixels>> render(DocumentId id, int pageIndex, int width, int height,
                                              std::stop_token stop) override {
        return onWorker([this, id, pageIndex, width, height, stop]() -> std::optional<BgraPixels> {
            PdfiumDocuments& open = documents();
            // A size outside 1..kMaxRenderSide, such as width 0, returns nothing before any buffer
            // is allocated. The buffer is then kBytesPerDrawnPixel × width × height bytes, counted
            // in size_t.
            if (width < 1 || height < 1 || width > kMaxRenderSide || height > kMaxRenderSide)
                return std::nullopt;
            BgraPixels pixels{width, height,
                              std::vector<uint8_t>(size_t(kBytesPerDrawnPixel) * width * height)};
            // stop is captured by reference, and that reference stays valid because draw returns
            // before this lambda does.
            const std::function<bool()> stopped = [&stop] { return stop.stop_requested(); };
            if (!open.draw(id, pageIndex, width, height, pixels.bytes, stopped)) return std::nullopt;
            return pixels;
        });
    }

    QFuture<std::optional<std::u32string>> pageText(DocumentId id, int pageIndex) override {
        return onWorker([this, id, pageIndex] { return documents().pageText(id, pageIndex); });
    }

    void close(DocumentId id) override {
        onWorker([this, id] {
            // This does not call documents(), so closing before anything was opened, or after the
            // destructor's reset, does not load PDFium just to release nothing.
            if (documents_) documents_->close(id);
        });
    }

    void leaveOutForms(DocumentId id) override {
        onWorker([this, id] { documents().leaveOutForms(id); });
    }

private:
    template <typename Work>
    auto onWorker(Work work) -> QFuture<std::invoke_result_t<Work&>> {
        return runInPool(worker_, std::move(work));
    }

    // Loads and initialises PDFium on the worker before its first call;
    // throws when the library cannot be loaded.
    PdfiumDocuments& documents() {
        // The first caller is always on the worker, so the library is loaded and initialised
        // there.
        if (!documents_) documents_ = std::make_unique<PdfiumDocuments>(initialisedPdfium());
        return *documents_;
    }

    // Owns the one thread that calls PDFium.
    QThreadPool worker_;
    // Touched on the worker only.
    std::unique_ptr<PdfiumDocuments> documents_;
    DocumentId nextId_ = 1;
};

}  // namespace

std::shared_ptr<PdfEngine> makeInProcessEngine() {
    return std::make_shared<InProcessEngine>();
}

}  // namespace quillet
