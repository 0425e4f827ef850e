#pragma once

#include <string>
#include <string_view>

#include "engine/engine_types.h"

namespace quillet {

// Drawing a page. The pixels go through the shared pixels (see
// engine_protocol.h), never through the channel.
//
//   render    u64 id, i32 page, i32 width, i32 height   -> drawn | nothing
//   drawn     no fields: the pixels are in the shared pixels
//   nothing   no fields: no drawing (a page or size out of range, a drawing
//             abandoned)

struct RenderRequest {
    DocumentId id = 0;
    int pageIndex = 0;
    int width = 0;
    int height = 0;
};

std::string encodeRenderRequest(const RenderRequest& request);
RenderRequest decodeRenderRequest(std::string_view message);

std::string encodeRenderReply(bool drawn);
// Whether the page was drawn; ProtocolError for any other answer.
bool decodeRenderReply(std::string_view message);

}  // namespace quillet
