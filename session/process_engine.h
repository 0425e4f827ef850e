#pragma once

#include <memory>

#include "engine/engine_client.h"
#include "session/pdf_engine.h"

namespace quillet {

// PDFium in a quillet_engine process of its own (see engine_client.h),
// driven from a worker thread of this engine. An open that goes past the
// engine's limits fails with TooComplexError, and so does a page's text (the
// check after saving cannot judge the copy without it); a drawing past them
// is made once more at a lower resolution and comes marked rough, and one
// that goes past them again gives no image, which the page view reports as
// the page's "could not be drawn". The next operation starts a new engine.
class ProcessEngine final : public PdfEngine {
public:
    // Starts the engine ahead on the worker, or takes over `started` (see
    // EngineHandOver) when given.
    explicit ProcessEngine(EngineLimits limits = {}, const EngineHandOver* started = nullptr);
    ~ProcessEngine() override;

    QFuture<EngineOpenResult> open(FileBytes bytes, PasswordSource password, int pageLimit,
                                   std::stop_token stop) override;
    QFuture<std::optional<std::string>> copyWithoutSecurity(DocumentId document) override;
    QFuture<std::optional<BgraPixels>> render(DocumentId document, int pageIndex, int width, int height,
                                              std::stop_token stop) override;
    QFuture<std::optional<std::u32string>> pageText(DocumentId document, int pageIndex) override;
    void close(DocumentId document) override;
    void leaveOutForms(DocumentId document) override;

    // The running engine's process number, 0 when none runs.
    int64_t processId() const { return client_->processId(); }

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
    // Touched on the worker only, but for processId.
    std::unique_ptr<EngineClient> client_;
};

}  // namespace quillet
