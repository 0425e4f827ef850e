#include "engine/engine_server.h"

#include <limits>
#include <optional>

#include "engine/engine_protocol.h"
#include "engine/message_codec.h"
#include "engine/pdfium_library.h"
#include "engine/shared_file.h"

namespace quillet {

namespace {

// The channel closed in the middle of an exchange.
struct ChannelGone {};

MessageWriter replyOf(EngineReply kind) {
    MessageWriter writer;
    writer.u8(static_cast<uint8_t>(kind));
    return writer;
}

std::string openedReply(const DocumentFacts& facts) {
    MessageWriter writer = replyOf(EngineReply::opened);
    writer.i32(facts.pageCount).i32(facts.securityRevision).u32(facts.permissions);
    writer.u32(static_cast<uint32_t>(facts.pageSizes.size()));
    for (const PageSize& size : facts.pageSizes)
        writer.f32(static_cast<float>(size.width)).f32(static_cast<float>(size.height));
    return writer.message();
}

}  // namespace

bool EngineServer::reply(std::string_view message) {
    return channel_.send(message);
}

void EngineServer::run() {
    try {
        documents_ = std::make_unique<PdfiumDocuments>(initialisedPdfium());
    } catch (const std::exception& error) {
        loadFailure_ = error.what();
    }
    for (;;) {
        std::string message;
        if (channel_.receive(message, MessageChannel::Clock::time_point::max()) != ReceiveStatus::received)
            return;
        try {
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
    MessageReader reader(*owned);
    const auto kind = static_cast<EngineRequest>(reader.u8());
    if (!documents_) return reply(replyOf(EngineReply::failure).bytes(loadFailure_).message());
    const DocumentId id = reader.u64();
    switch (kind) {
        case EngineRequest::open: {
            const int pageLimit = reader.i32();
            std::optional<FileBytes> file;
            switch (static_cast<FilePlacement>(reader.u8())) {
                case FilePlacement::inlineBytes:
                    file = FileBytes(reader.bytes(), owned);
                    break;
                case FilePlacement::attachedMemory: {
                    const uint64_t size = reader.u64();
#ifdef _WIN32
                    (void)size;
#else
                    file = SharedFile::map(channel_.takeReceivedDescriptor(), static_cast<size_t>(size));
#endif
                    break;
                }
            }
            if (!file) throw ProtocolError("The file of an open did not arrive.");
            const PasswordSource askApplication = [this]() -> std::optional<std::string> {
                std::string answer;
                if (!reply(replyOf(EngineReply::needPassword).message())) throw ChannelGone{};
                if (channel_.receive(answer, MessageChannel::Clock::time_point::max()) !=
                    ReceiveStatus::received)
                    throw ChannelGone{};
                MessageReader passwordReader(answer);
                if (static_cast<EngineRequest>(passwordReader.u8()) != EngineRequest::password)
                    throw ProtocolError("A password was expected.");
                if (passwordReader.u8() == 0) return std::nullopt;
                return std::string(passwordReader.bytes());
            };
            auto facts = documents_->open(id, std::move(*file), askApplication, pageLimit);
            return reply(facts ? openedReply(*facts) : replyOf(EngineReply::openFailed).message());
        }
        case EngineRequest::copyWithoutSecurity: {
            auto copy = documents_->copyWithoutSecurity(id);
            if (!copy || copy->size() > kMaxEngineMessageBytes - 16)
                return reply(replyOf(EngineReply::nothing).message());
            return reply(replyOf(EngineReply::bytes).bytes(*copy).message());
        }
        case EngineRequest::render: {
            const int pageIndex = reader.i32();
            const int width = reader.i32();
            const int height = reader.i32();
            const std::function<bool()> cancelled = [this] { return pixels_.cancelRequested(); };
            if (width > 0 && height > 0)
                pixels_.mapAhead(size_t(kBytesPerDrawnPixel) * size_t(width) * size_t(height), true);
            const bool drawn = documents_->draw(id, pageIndex, width, height, pixels_.pixels(), cancelled);
            return reply(replyOf(drawn ? EngineReply::drawn : EngineReply::nothing).message());
        }
        case EngineRequest::pageText: {
            auto text = documents_->pageText(id, reader.i32());
            if (!text) return reply(replyOf(EngineReply::nothing).message());
            const std::string_view units(reinterpret_cast<const char*>(text->data()),
                                         text->size() * sizeof(char32_t));
            return reply(replyOf(EngineReply::text).bytes(units).message());
        }
        case EngineRequest::leaveOutForms:
            documents_->leaveOutForms(id);
            return reply(replyOf(EngineReply::done).message());
        case EngineRequest::close:
            documents_->close(id);
            return reply(replyOf(EngineReply::done).message());
        case EngineRequest::password:
            break;
    }
    throw ProtocolError("Not a request.");
}

}  // namespace quillet
