#include "engine/messages/document_messages.h"

#include "engine/message_codec.h"
#include "engine/messages/message_kinds.h"

namespace quillet {

namespace {

DocumentId readDocumentRequest(std::string_view message, EngineRequest kind) {
    MessageReader reader = readRequest(message, kind);
    const DocumentId id = reader.u64();
    reader.expectEnd();
    return id;
}

}  // namespace

std::string encodeLeaveOutFormsRequest(DocumentId id) {
    return startRequest(EngineRequest::leaveOutForms).u64(id).message();
}

DocumentId decodeLeaveOutFormsRequest(std::string_view message) {
    return readDocumentRequest(message, EngineRequest::leaveOutForms);
}

std::string encodeCloseRequest(DocumentId id) {
    return startRequest(EngineRequest::close).u64(id).message();
}

DocumentId decodeCloseRequest(std::string_view message) {
    return readDocumentRequest(message, EngineRequest::close);
}

std::string encodeDoneReply() {
    return startReply(EngineReply::done).message();
}

void decodeDoneReply(std::string_view message) {
    MessageReader reader(message);
    if (readReplyKind(reader) != EngineReply::done)
        throw ProtocolError("The PDF engine answered out of turn.");
    reader.expectEnd();
}

}  // namespace quillet
