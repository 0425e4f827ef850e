#include "engine/messages/open_messages.h"

#include <algorithm>

#include "engine/message_codec.h"
#include "engine/messages/message_kinds.h"

namespace quillet {

namespace {

// Both placements begin alike.
MessageWriter startOpen(DocumentId id, int pageLimit, FilePlacement placement) {
    MessageWriter writer = startRequest(EngineRequest::open);
    writer.u64(id).i32(pageLimit).u8(static_cast<uint8_t>(placement));
    return writer;
}

constexpr size_t kBytesPerPageSize = 2 * sizeof(float);

DocumentFacts readFacts(MessageReader& reader) {
    DocumentFacts facts;
    facts.pageCount = reader.i32();
    facts.securityRevision = reader.i32();
    facts.permissions = reader.u32();
    const uint32_t sizes = reader.u32();
    if (sizes > static_cast<uint32_t>(std::max(facts.pageCount, 0)))
        throw ProtocolError("The engine reported more page sizes than pages.");
    if (sizes > reader.remaining() / kBytesPerPageSize)
        throw ProtocolError("A message from the engine ended early.");
    facts.pageSizes.reserve(sizes);
    for (uint32_t index = 0; index < sizes; ++index) {
        const float width = reader.f32();
        const float height = reader.f32();
        facts.pageSizes.push_back({width, height});
    }
    return facts;
}

}  // namespace

std::string encodeOpenWithInlineFile(DocumentId id, int pageLimit, size_t fileSize) {
    return startOpen(id, pageLimit, FilePlacement::inlineBytes).lengthOfTrailingBytes(fileSize).message();
}

std::string encodeOpenWithAttachedFile(DocumentId id, int pageLimit, uint64_t fileSize) {
    return startOpen(id, pageLimit, FilePlacement::attachedMemory).u64(fileSize).message();
}

OpenRequest decodeOpenRequest(std::string_view message) {
    MessageReader reader = readRequest(message, EngineRequest::open);
    OpenRequest request;
    request.id = reader.u64();
    request.pageLimit = reader.i32();
    const uint8_t placement = reader.u8();
    if (placement == static_cast<uint8_t>(FilePlacement::inlineBytes)) {
        request.inlineFile = reader.bytes();
    } else if (placement == static_cast<uint8_t>(FilePlacement::attachedMemory)) {
        request.placement = FilePlacement::attachedMemory;
        request.attachedSize = reader.u64();
    } else {
        throw ProtocolError("The file of an open is placed nowhere known.");
    }
    reader.expectEnd();
    return request;
}

std::string encodePasswordAnswer(const std::optional<std::string>& password) {
    MessageWriter writer = startRequest(EngineRequest::password);
    writer.u8(password ? 1 : 0);
    if (password) writer.bytes(*password);
    return writer.message();
}

std::optional<std::string> decodePasswordAnswer(std::string_view message) {
    MessageReader reader = readRequest(message, EngineRequest::password);
    const uint8_t given = reader.u8();
    if (given > 1) throw ProtocolError("A password is given or not.");
    std::optional<std::string> password;
    if (given) password = std::string(reader.bytes());
    reader.expectEnd();
    return password;
}

std::string encodeOpenReply(const OpenReply& reply) {
    if (reply.outcome == OpenOutcome::failed) return startReply(EngineReply::openFailed).message();
    if (reply.outcome == OpenOutcome::needPassword) return startReply(EngineReply::needPassword).message();
    const DocumentFacts& facts = reply.facts;
    MessageWriter writer = startReply(EngineReply::opened);
    writer.i32(facts.pageCount).i32(facts.securityRevision).u32(facts.permissions);
    writer.u32(static_cast<uint32_t>(facts.pageSizes.size()));
    for (const PageSize& size : facts.pageSizes)
        writer.f32(static_cast<float>(size.width)).f32(static_cast<float>(size.height));
    return writer.message();
}

OpenReply decodeOpenReply(std::string_view message) {
    MessageReader reader(message);
    OpenReply reply;
    switch (readReplyKind(reader)) {
        case EngineReply::opened:
            reply.outcome = OpenOutcome::opened;
            reply.facts = readFacts(reader);
            break;
        case EngineReply::openFailed:
            reply.outcome = OpenOutcome::failed;
            break;
        case EngineReply::needPassword:
            reply.outcome = OpenOutcome::needPassword;
            break;
        default:
            throw ProtocolError("The PDF engine answered out of turn.");
    }
    reader.expectEnd();
    return reply;
}

}  // namespace quillet
