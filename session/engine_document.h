#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "session/pdf_engine.h"

namespace quillet {

// An open document of the PDF engine, owned by whoever holds it (the editing
// session while it is the open document, the check while it runs). The
// document is closed exactly once: by close() or, failing that, when the
// handle goes away. Its facts are those the engine reported at open.
class EngineDocument {
public:
    EngineDocument(std::shared_ptr<PdfEngine> engine, DocumentId id, DocumentFacts facts)
        : engine_(std::move(engine)), id_(id), facts_(std::move(facts)) {}
    ~EngineDocument() { close(); }
    EngineDocument(const EngineDocument&) = delete;
    EngineDocument& operator=(const EngineDocument&) = delete;

    PdfEngine& engine() const { return *engine_; }
    const std::shared_ptr<PdfEngine>& sharedEngine() const { return engine_; }
    DocumentId id() const { return id_; }

    int pageCount() const { return facts_.pageCount; }
    // One entry per page, in page order, in points as displayed.
    const std::vector<PageSize>& pageSizes() const { return facts_.pageSizes; }
    int securityRevision() const { return facts_.securityRevision; }
    uint32_t permissions() const { return facts_.permissions; }
    // Encrypted, whatever the password.
    bool isProtected() const { return facts_.securityRevision != -1; }

    void close() {
        if (!closed_.exchange(true)) engine_->close(id_);
    }

private:
    std::shared_ptr<PdfEngine> engine_;
    DocumentId id_;
    DocumentFacts facts_;
    std::atomic<bool> closed_ = false;
};

}  // namespace quillet
