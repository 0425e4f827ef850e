#pragma once

#include <string_view>

#include "engine/engine_protocol.h"
#include "engine/message_codec.h"

namespace quillet {

// The byte that names a message, which every family's messages begin with.

// A request or a reply of that kind, its fields still to be written.
MessageWriter startRequest(EngineRequest kind);
MessageWriter startReply(EngineReply kind);

// The kind a request names; ProtocolError when it names none.
EngineRequest requestKindOf(std::string_view message);

// A reader of a request's fields after its kind; ProtocolError when the
// message is a request of another kind.
MessageReader readRequest(std::string_view message, EngineRequest expected);

// The kind a reply names, read from its start; ProtocolError when it names
// none.
EngineReply readReplyKind(MessageReader& reply);

}  // namespace quillet
