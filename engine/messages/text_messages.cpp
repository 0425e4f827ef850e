#include "engine/messages/text_messages.h"

#include <cstring>

#include "engine/message_codec.h"
#include "engine/messages/message_kinds.h"

namespace quillet {

std::string encodePageTextRequest(const PageTextRequest& request) {
    return startRequest(EngineRequest::pageText).u64(request.id).i32(request.pageIndex).message();
}

PageTextRequest decodePageTextRequest(std::string_view message) {
    MessageReader reader = readRequest(message, EngineRequest::pageText);
    PageTextRequest request;
    request.id = reader.u64();
    request.pageIndex = reader.i32();
    reader.expectEnd();
    return request;
}

std::string encodePageTextReply(const std::optional<std::u32string>& text) {
    if (!text) return startReply(EngineReply::nothing).message();
    const std::string_view units(reinterpret_cast<const char*>(text->data()),
                                 text->size() * sizeof(char32_t));
    return startReply(EngineReply::text).bytes(units).message();
}

std::optional<std::u32string> decodePageTextReply(std::string_view message) {
    MessageReader reader(message);
    const EngineReply kind = readReplyKind(reader);
    if (kind == EngineReply::nothing) {
        reader.expectEnd();
        return std::nullopt;
    }
    if (kind != EngineReply::text) throw ProtocolError("The PDF engine answered out of turn.");
    const std::string_view units = reader.bytes();
    reader.expectEnd();
    if (units.size() % sizeof(char32_t) != 0) throw ProtocolError("The engine sent part of a character.");
    std::u32string text(units.size() / sizeof(char32_t), U'\0');
    if (!units.empty()) std::memcpy(text.data(), units.data(), units.size());
    return text;
}

}  // namespace quillet
