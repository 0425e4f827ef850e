#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/message_channel.h"
#include "engine/messages/open_messages.h"
#include "engine/messages/render_messages.h"
#include "engine/pdfium_documents.h"
#include "engine/shared_pixels.h"

namespace quillet {

// The engine's side of the channel: answers each request with PDFium until
// the application goes away. PDFium is loaded before the first request
// arrives, while the application is still busy with its own part of the
// work; when it cannot be, every request is answered with the reason. Before
// all that, the engine announces the version of the messages it speaks.
class EngineServer {
public:
    EngineServer(MessageChannel& channel, SharedPixels& pixels) : channel_(channel), pixels_(pixels) {}

    // Returns when the channel closes or carries what is not a request.
    void run();

private:
    // False when the channel is gone.
    bool answer(std::string message);
    bool answerOpen(const std::shared_ptr<const std::string>& message);
    bool answerRender(const RenderRequest& request);
    // The file of an open, which stays alive with `message` or its mapping.
    std::optional<FileBytes> receivedFile(const OpenRequest& request,
                                          const std::shared_ptr<const std::string>& message);
    // Asks the application for a password while PDFium opens a file.
    std::optional<std::string> askForPassword();
    bool reply(std::string_view message);

    MessageChannel& channel_;
    SharedPixels& pixels_;
    std::unique_ptr<PdfiumDocuments> documents_;
    std::string loadFailure_;
};

}  // namespace quillet
