/*
 * Runs the engine's side of the session: it announces the protocol version, loads PDFium, then
 * reads one request at a time and answers it before reading the next. answer hands each request to
 * PdfiumDocuments, with answerOpen and answerRender covering the two that also need the channel or
 * the shared pixels. During an open, PDFium may call askForPassword, which sends a reply and reads
 * a message itself, so that exchange nests inside the open.
 */
#include "engine/engine_server.h"

#include <optional>

#include "engine/engine_protocol.h"
#include "engine/message_codec.h"
#include "engine/messages/announcement_messages.h"
#include "engine/messages/copy_messages.h"
#include "engine/messages/document_messages.h"
#include "engine/messages/failure_messages.h"
#include "engine/messages/message_kinds.h"
#include "engine/messages/open_messages.h"
#include "engine/messages/render_messages.h"
#include "engine/messages/text_messages.h"
#include "engine/pdfium_library.h"
#include "engine/shared_file.h"

namespace quillet {

namespace {

// The channel closed in the middle of an exchange.
struct ChannelGone {};

}  // namespace

bool EngineServer::reply(std::string_view message) {
    return channel_.send(message);
}

void EngineServer::run() {
    // Before anything else, so that the announcement waits for nothing.
    if (!reply(encodeAnnouncement(kEngineProtocolVersion))) return;
    try {
        // Loaded only after the announcement; a failure is kept instead of ending the engine, so
        // each later request is answered with its reason.
        documents_ = std::make_unique<PdfiumDocuments>(initialisedPdfium());
    } catch (const std::exception& error) {
        loadFailure_ = error.what();
    }
    for (;;) {
        std::string message;
        // A deadline of time_point::max with no keepWaiting waits for as long as the application
        // stays connected.
        if (channel_.receive(message, MessageChannel::Clock::time_point::max()) != ReceiveStatus::received)
            return;
        try {
            // answer returns false once a reply cannot be sent; a protocol violation or a channel
            // lost during a password exchange ends the loop without a reply.
            if (!answer(std::move(message))) return;
        } catch (const ProtocolError&) {
            return;
        } catch (const ChannelGone&) {
            return;
        }
    }
}

bool EngineServer::answer(std::string message) {
    // The bytes of an open stay where they arrived: PDFium reads them in
    // place for as long as the document is open.
    auto owned = std::make_shared<const std::string>(std::move(message));
    const EngineRequest kind = requestKindOf(*owned);
    if (!documents_) return reply(encodeFailureReply(loadFailure_));
    switch (kind) {
        case EngineRequest::open:
            return answerOpen(owned);
        case EngineRequest::copyWithoutSecurity:
            return reply(encodeCopyReply(documents_->copyWithoutSecurity(decodeCopyRequest(*owned))));
        case EngineRequest::render:
            return answerRender(decodeRenderRequest(*owned));
        case EngineRequest::pageText: {
            const PageTextRequest request = decodePageTextRequest(*owned);
            return reply(encodePageTextReply(documents_->pageText(request.id, request.pageIndex)));
        }
        case EngineRequest::leaveOutForms:
            documents_->leaveOutForms(decodeLeaveOutFormsRequest(*owned));
            return reply(encodeDoneReply());
        case EngineRequest::close:
            documents_->close(decodeCloseRequest(*owned));
            return reply(encodeDoneReply());
        // A password is only expected as the answer askForPassword reads during an open; arriving
        // here on its own it breaks the protocol.
        case EngineRequest::password:
            break;
    }
    throw ProtocolError("A password was not asked for.");
}

bool EngineServer::answerOpen(const std::shared_ptr<const std::string>& message) {
    const OpenRequest request = decodeOpenRequest(*message);
    std::optional<FileBytes> file = receivedFile(request, message);
    // On Windows, attached memory always ends here, because receivedFile accepts only inline bytes
    // there.
    if (!file) throw ProtocolError("The file of an open did not arrive.");
    // Called from inside documents_->open; a lost channel leaves it as ChannelGone, which run
    // catches.
    const PasswordSource askApplication = [this] { return askForPassword(); };
    std::optional<DocumentFacts> facts =
        documents_->open(request.id, std::move(*file), askApplication, request.pageLimit);
    if (!facts) return reply(encodeOpenReply({OpenOutcome::failed, {}}));
    return reply(encodeOpenReply({OpenOutcome::opened, std::move(*facts)}));
}

std::optional<FileBytes> EngineServer::receivedFile(const OpenRequest& request,
                                                    const std::shared_ptr<const std::string>& message) {
    if (request.placement == FilePlacement::inlineBytes) return FileBytes(request.inlineFile, message);
#ifdef _WIN32
    return std::nullopt;
#else
    // The descriptor came with this message's length prefix; taking it means the channel will not
    // close it.
    return SharedFile::map(channel_.takeReceivedDescriptor(), static_cast<size_t>(request.attachedSize));
#endif
}

std::optional<std::string> EngineServer::askForPassword() {
    // needPassword goes out while the open is still unanswered, so the application's next message
    // must be the password answer.
    if (!reply(encodeOpenReply({OpenOutcome::needPassword, {}}))) throw ChannelGone{};
    std::string answer;
    if (channel_.receive(answer, MessageChannel::Clock::time_point::max()) != ReceiveStatus::received)
        throw ChannelGone{};
    return decodePasswordAnswer(answer);
}

bool EngineServer::answerRender(const RenderRequest& request) {
    const std::function<bool()> cancelled = [this] { return pixels_.cancelRequested(); };
    if (request.width > 0 && request.height > 0)
        pixels_.mapAhead(size_t(kBytesPerDrawnPixel) * size_t(request.width) * size_t(request.height), true);
    const bool drawn = documents_->draw(request.id, request.pageIndex, request.width, request.height,
                                        pixels_.pixels(), cancelled);
    // Only success or failure travels back; the pixels stay in shared memory.
    return reply(encodeRenderReply(drawn));
}

}  // namespace quillet
