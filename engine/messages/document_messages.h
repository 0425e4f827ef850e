#pragma once

#include <string>
#include <string_view>

#include "engine/engine_types.h"

namespace quillet {

// What is done to an open document without an answer beyond its being done.
//
//   leaveOutForms   u64 id   -> done
//   close           u64 id   -> done
//   done            no fields

std::string encodeLeaveOutFormsRequest(DocumentId id);
DocumentId decodeLeaveOutFormsRequest(std::string_view message);

std::string encodeCloseRequest(DocumentId id);
DocumentId decodeCloseRequest(std::string_view message);

std::string encodeDoneReply();
// ProtocolError for any other answer.
void decodeDoneReply(std::string_view message);

}  // namespace quillet
