#include "engine/messages/render_messages.h"

#include "engine/message_codec.h"
#include "engine/messages/message_kinds.h"

namespace quillet {

std::string encodeRenderRequest(const RenderRequest& request) {
    MessageWriter writer = startRequest(EngineRequest::render);
    writer.u64(request.id).i32(request.pageIndex).i32(request.width).i32(request.height);
    return writer.message();
}

RenderRequest decodeRenderRequest(std::string_view message) {
    MessageReader reader = readRequest(message, EngineRequest::render);
    RenderRequest request;
    request.id = reader.u64();
    request.pageIndex = reader.i32();
    request.width = reader.i32();
    request.height = reader.i32();
    reader.expectEnd();
    return request;
}

std::string encodeRenderReply(bool drawn) {
    return startReply(drawn ? EngineReply::drawn : EngineReply::nothing).message();
}

bool decodeRenderReply(std::string_view message) {
    MessageReader reader(message);
    const EngineReply kind = readReplyKind(reader);
    if (kind != EngineReply::drawn && kind != EngineReply::nothing)
        throw ProtocolError("The PDF engine answered out of turn.");
    reader.expectEnd();
    return kind == EngineReply::drawn;
}

}  // namespace quillet
