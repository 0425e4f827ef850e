#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_types.h"

namespace quillet {

// The text of a page.
//
//   pageText  u64 id, i32 page       -> text | nothing
//   text      bytes: the code points, 4 bytes each
//   nothing   no fields: no such page or document

struct PageTextRequest {
    DocumentId id = 0;
    int pageIndex = 0;
};

std::string encodePageTextRequest(const PageTextRequest& request);
PageTextRequest decodePageTextRequest(std::string_view message);

std::string encodePageTextReply(const std::optional<std::u32string>& text);
// ProtocolError for any other answer, and for part of a code point.
std::optional<std::u32string> decodePageTextReply(std::string_view message);

}  // namespace quillet
