#pragma once

#include <QFuture>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "pdf/read/file_bytes.h"

namespace quillet {

// The PDF engine behind its smallest useful face, so that the open flow, the
// page view and the check after saving can be tested with a fake one. Each
// call is queued to the engine's own worker and answered through the future;
// an engine that cannot work at all (its library missing) fails every future
// with an internal error.
class PdfEngine {
public:
    virtual ~PdfEngine() = default;

    // Opens the bytes, which it keeps while the document is open: first without a password, then, for as long
    // as the engine answers that a password is needed, with each password the
    // source gives, until it gives nothing. Once stop is requested, an engine
    // that can leave an open half-way fails it as one past its limits; one
    // that cannot finishes it.
    virtual QFuture<EngineOpenResult> open(FileBytes bytes, PasswordSource password, int pageLimit,
                                           std::stop_token stop) = 0;

    // The complete bytes of a copy without encryption, or nothing on failure.
    virtual QFuture<std::optional<std::string>> copyWithoutSecurity(DocumentId document) = 0;

    // The whole page scaled to width × height on opaque white, annotations and
    // form fields drawn; nothing when no image could be made or when stop was
    // requested before the drawing finished. An engine that limits its work
    // may give a page too complex to draw in full at a lower resolution,
    // enlarged to width × height and marked rough.
    virtual QFuture<std::optional<BgraPixels>> render(DocumentId document, int pageIndex, int width,
                                                      int height, std::stop_token stop) = 0;

    // The page's characters in the engine's order, or nothing when the page's
    // text cannot be loaded.
    virtual QFuture<std::optional<std::u32string>> pageText(DocumentId document, int pageIndex) = 0;

    // Releases the document; later calls naming it fail as for a bad page.
    virtual void close(DocumentId document) = 0;

    // Pages of this document are drawn without the interactive form layer
    // (widgets show their stored appearances): for a form whose field tree
    // would take the engine unbounded time to build.
    virtual void leaveOutForms(DocumentId /*document*/) {}
};

}  // namespace quillet
