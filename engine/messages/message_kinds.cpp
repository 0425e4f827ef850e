#include "engine/messages/message_kinds.h"

#include <cstdint>

namespace quillet {

MessageWriter startRequest(EngineRequest kind) {
    MessageWriter writer;
    writer.u8(static_cast<uint8_t>(kind));
    return writer;
}

MessageWriter startReply(EngineReply kind) {
    MessageWriter writer;
    writer.u8(static_cast<uint8_t>(kind));
    return writer;
}

EngineRequest requestKindOf(std::string_view message) {
    const uint8_t kind = MessageReader(message).u8();
    if (kind < static_cast<uint8_t>(EngineRequest::open) || kind > static_cast<uint8_t>(EngineRequest::close))
        throw ProtocolError("Not a request.");
    return static_cast<EngineRequest>(kind);
}

MessageReader readRequest(std::string_view message, EngineRequest expected) {
    MessageReader reader(message);
    if (reader.u8() != static_cast<uint8_t>(expected))
        throw ProtocolError("A request of another kind was expected.");
    return reader;
}

EngineReply readReplyKind(MessageReader& reply) {
    const uint8_t kind = reply.u8();
    if (kind < static_cast<uint8_t>(EngineReply::opened) || kind > static_cast<uint8_t>(EngineReply::failure))
        throw ProtocolError("The PDF engine sent what is not an answer.");
    return static_cast<EngineReply>(kind);
}

}  // namespace quillet
