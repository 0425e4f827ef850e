#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// The answer to any request when the engine cannot work at all (PDFium could
// not be loaded, say).
//
//   failure   bytes: the reason, a sentence

std::string encodeFailureReply(std::string_view reason);
// The reason, when the reply is a failure; nothing for any other reply.
// ProtocolError for a failure cut short.
std::optional<std::string> decodeFailureReply(std::string_view message);

}  // namespace quillet
