#pragma once

#include <memory>

#include "engine/message_channel.h"
#include "engine/pdfium_documents.h"
#include "engine/shared_pixels.h"

namespace quillet {

// The engine's side of the channel: answers each request with PDFium until
// the application goes away. PDFium is loaded on the first request; when it
// cannot be, every request is answered with the reason.
class EngineServer {
public:
    EngineServer(MessageChannel& channel, SharedPixels& pixels) : channel_(channel), pixels_(pixels) {}

    // Returns when the channel closes or carries what is not a request.
    void run();

private:
    // False when the channel is gone.
    bool answer(std::string message);
    bool reply(std::string_view message);

    MessageChannel& channel_;
    SharedPixels& pixels_;
    std::unique_ptr<PdfiumDocuments> documents_;
};

}  // namespace quillet
