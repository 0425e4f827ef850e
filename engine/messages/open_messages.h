#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_protocol.h"
#include "engine/engine_types.h"

namespace quillet {

// Opening a document: the request with the file, the passwords the engine
// asks for, and what it makes of the file.
//
//   open          u64 id, i32 page limit, u8 placement, then
//                 placement inline: u32 size and the file's bytes;
//                 placement attached: u64 size, and the file in the memory
//                 of a descriptor sent along with the message (Linux)
//                 -> opened | openFailed | needPassword
//   password      u8 given (0 or 1), bytes (when given), after needPassword
//                 -> opened | openFailed | needPassword
//
//   opened        i32 page count, i32 security revision, u32 permissions,
//                 u32 count of sizes (at most the page count), then f32
//                 width, f32 height each
//   openFailed, needPassword   no fields

struct OpenRequest {
    DocumentId id = 0;
    int pageLimit = 0;
    FilePlacement placement = FilePlacement::inlineBytes;
    // Placement inline: the file's bytes, inside the message.
    std::string_view inlineFile;
    // Placement attached: the size of the file in the memory sent along.
    uint64_t attachedSize = 0;
};

// The application's side: an open whose file's bytes the channel sends right
// after this message, as part of it (sparing a copy of the whole file), or
// whose file travels in memory attached to it.
std::string encodeOpenWithInlineFile(DocumentId id, int pageLimit, size_t fileSize);
std::string encodeOpenWithAttachedFile(DocumentId id, int pageLimit, uint64_t fileSize);
// The engine's side. ProtocolError for what is not an open.
OpenRequest decodeOpenRequest(std::string_view message);

// Nothing gives up.
std::string encodePasswordAnswer(const std::optional<std::string>& password);
std::optional<std::string> decodePasswordAnswer(std::string_view message);

enum class OpenOutcome {
    opened,
    failed,
    needPassword,
};

struct OpenReply {
    OpenOutcome outcome = OpenOutcome::failed;
    DocumentFacts facts;  // when opened
};

// The engine's side.
std::string encodeOpenReply(const OpenReply& reply);
// The application's side. ProtocolError for any other answer, and for page
// sizes beyond the page count.
OpenReply decodeOpenReply(std::string_view message);

}  // namespace quillet
