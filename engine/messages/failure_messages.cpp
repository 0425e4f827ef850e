#include "engine/messages/failure_messages.h"

#include "engine/message_codec.h"
#include "engine/messages/message_kinds.h"

namespace quillet {

std::string encodeFailureReply(std::string_view reason) {
    return startReply(EngineReply::failure).bytes(reason).message();
}

std::optional<std::string> decodeFailureReply(std::string_view message) {
    MessageReader reader(message);
    if (reader.u8() != static_cast<uint8_t>(EngineReply::failure)) return std::nullopt;
    std::string reason(reader.bytes());
    reader.expectEnd();
    return reason;
}

}  // namespace quillet
