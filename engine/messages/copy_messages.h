#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_types.h"

namespace quillet {

// A copy of an open document without its security.
//
//   copyWithoutSecurity   u64 id             -> bytes | nothing
//   bytes                 bytes: the copy
//   nothing               no fields: PDFium could not make it

std::string encodeCopyRequest(DocumentId id);
DocumentId decodeCopyRequest(std::string_view message);

// A copy too large for one message goes as nothing.
std::string encodeCopyReply(const std::optional<std::string>& copy);
// ProtocolError for any other answer.
std::optional<std::string> decodeCopyReply(std::string_view message);

}  // namespace quillet
