#include "engine/messages/copy_messages.h"

#include "engine/engine_protocol.h"
#include "engine/message_codec.h"
#include "engine/messages/message_kinds.h"

namespace quillet {

namespace {

// What a bytes reply holds besides the copy: its kind and the copy's length.
constexpr size_t kCopyReplyFieldBytes = 16;

}  // namespace

std::string encodeCopyRequest(DocumentId id) {
    return startRequest(EngineRequest::copyWithoutSecurity).u64(id).message();
}

DocumentId decodeCopyRequest(std::string_view message) {
    MessageReader reader = readRequest(message, EngineRequest::copyWithoutSecurity);
    const DocumentId id = reader.u64();
    reader.expectEnd();
    return id;
}

std::string encodeCopyReply(const std::optional<std::string>& copy) {
    if (!copy || copy->size() > kMaxEngineMessageBytes - kCopyReplyFieldBytes)
        return startReply(EngineReply::nothing).message();
    return startReply(EngineReply::bytes).bytes(*copy).message();
}

std::optional<std::string> decodeCopyReply(std::string_view message) {
    MessageReader reader(message);
    std::optional<std::string> copy;
    const EngineReply kind = readReplyKind(reader);
    if (kind == EngineReply::bytes)
        copy = std::string(reader.bytes());
    else if (kind != EngineReply::nothing)
        throw ProtocolError("The PDF engine answered out of turn.");
    reader.expectEnd();
    return copy;
}

}  // namespace quillet
