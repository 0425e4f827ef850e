/*
 * Drives the separate engine process through an EngineClient on a single-thread pool kept alive
 * for the engine's life. The constructor queues either adopting a handed-over process or starting
 * one ahead of use. Each later call queues behind that, so the client is used from one thread in
 * call order. An EngineStoppedError becomes TooComplexError for open, copy and text, and an empty
 * result for render.
 */
#include "session/process_engine.h"

#include <QThreadPool>

#include "session/run_in_pool.h"
#include "session/too_complex_error.h"

namespace quillet {

namespace {

// The worker's thread is kept for the engine's whole life: on Linux the
// engine process is bound to the thread that started it.
constexpr int kWorkerNeverExpires = -1;

}  // namespace

struct ProcessEngine::Worker {
    Worker() {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(kWorkerNeverExpires);
    }
    QThreadPool pool;
};

ProcessEngine::ProcessEngine(EngineLimits limits, const EngineHandOver* started)
    : worker_(std::make_unique<Worker>()), client_(std::make_unique<EngineClient>(limits)) {
    // handOver is copied into the lambda, so the worker never reads through started after the
    // constructor returns.
    if (started)
        runInPool(worker_->pool, [this, handOver = *started] { client_->adopt(handOver); });
    else
        runInPool(worker_->pool, [this] { client_->startAhead(); });
}

ProcessEngine::~ProcessEngine() {
    // This is queued last, so the client is released on its own thread after every pending call.
    // waitForDone keeps the pool alive until then.
    runInPool(worker_->pool, [this] { client_.reset(); });
    worker_->pool.waitForDone();
}

QFuture<EngineOpenResult> ProcessEngine::open(FileBytes bytes, PasswordSource password, int pageLimit,
                                              std::stop_token stop) {
    return runInPool(worker_->pool, [this, bytes = std::move(bytes), password = std::move(password),
                                     pageLimit, stop]() mutable {
        try {
            // stop is the closure's own copy, which stays alive while open polls it through this
            // reference.
            const std::function<bool()> stopped = [&stop] { return stop.stop_requested(); };
            return client_->open(std::move(bytes), password, pageLimit, stopped);
        } catch (const EngineStoppedError&) {
            throw TooComplexError();
        }
    });
}

QFuture<std::optional<std::string>> ProcessEngine::copyWithoutSecurity(DocumentId document) {
    return runInPool(worker_->pool, [this, document]() -> std::optional<std::string> {
        try {
            return client_->copyWithoutSecurity(document);
        } catch (const EngineStoppedError&) {
            throw TooComplexError();
        }
    });
}

QFuture<std::optional<BgraPixels>> ProcessEngine::render(DocumentId document, int pageIndex, int width,
                                                         int height, std::stop_token stop) {
    return runInPool(worker_->pool,
                     [this, document, pageIndex, width, height, stop]() -> std::optional<BgraPixels> {
                         // A request stopped while it waited in the queue is answered with nothing
                         // and never reaches the engine.
                         if (stop.stop_requested()) return std::nullopt;
                         try {
                             return client_->render(document, pageIndex, width, height,
                                                    [&stop] { return stop.stop_requested(); });
                         } catch (const EngineStoppedError&) {
                             // A stopped render is just an image not made, matching the empty
                             // result PdfEngine::render allows.
                             return std::nullopt;
                         }
                     });
}

QFuture<std::optional<std::u32string>> ProcessEngine::pageText(DocumentId document, int pageIndex) {
    return runInPool(worker_->pool, [this, document, pageIndex]() -> std::optional<std::u32string> {
        try {
            return client_->pageText(document, pageIndex);
        } catch (const EngineStoppedError&) {
            throw TooComplexError();
        }
    });
}

void ProcessEngine::close(DocumentId document) {
    runInPool(worker_->pool, [this, document] { client_->close(document); });
}

// No future is returned, so any std::exception is handled on the worker rather than held in a
// result nobody reads.
void ProcessEngine::leaveOutForms(DocumentId document) {
    runInPool(worker_->pool, [this, document] {
        try {
            client_->leaveOutForms(document);
        } catch (const std::exception&) {
            // The engine ended; the next reopen leaves the forms out.
        }
    });
}

}  // namespace quillet
