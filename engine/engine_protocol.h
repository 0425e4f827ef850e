#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_types.h"

namespace quillet {

// The messages between the application and quillet_engine. Each message on
// the channel is a 32-bit length followed by that many bytes, the first of
// which names the message; the fields follow in the order given here (see
// message_codec.h for how each is written). The application asks, the engine
// answers each request before it reads the next one.
//
// Requests:
//   open            u64 id, i32 page limit, u8 placement, then
//                   placement inline: bytes of the file;
//                   placement attached: u64 size, and the file in the memory
//                   of a descriptor sent along with the message (Linux)
//                   -> opened | openFailed | needPassword
//   password        u8 given (0 or 1), bytes (when given), after needPassword
//                   -> opened | openFailed | needPassword
//   copyWithoutSecurity  u64 id                       -> bytes | nothing
//   render          u64 id, i32 page, i32 width, i32 height
//                   -> drawn (pixels in the shared pixels) | nothing
//   pageText        u64 id, i32 page                  -> text | nothing
//   leaveOutForms   u64 id                            -> done
//   close           u64 id                            -> done
// Any request may instead be answered by failure (bytes of a message), when
// the engine cannot work at all (PDFium could not be loaded, say).
//
// Replies:
//   opened          i32 page count, i32 security revision, u32 permissions,
//                   u32 count of sizes, then f32 width, f32 height each
//   text            bytes: the code points, 4 bytes each
//   bytes           bytes
enum class EngineRequest : uint8_t {
    open = 1,
    password,
    copyWithoutSecurity,
    render,
    pageText,
    leaveOutForms,
    close,
};

// Where the bytes of an opened file travel.
enum class FilePlacement : uint8_t {
    inlineBytes = 0,
    attachedMemory,
};

enum class EngineReply : uint8_t {
    opened = 1,
    openFailed,
    needPassword,
    bytes,
    nothing,
    drawn,
    text,
    done,
    failure,
};

// The largest message either side accepts: a signed copy of up to 100 MB is
// opened for the check, with room for the fields around it.
constexpr size_t kMaxEngineMessageBytes = 112 * 1024 * 1024;

// The memory shared for page drawings: a header the application writes (to
// cancel a drawing nobody waits for any more), then room for the largest
// drawing. The engine draws straight into it; nothing of it is sent through
// the channel.
struct SharedPixelsHeader {
    // Nonzero: stop the drawing under way. Read by the engine's pause
    // callback between the steps of a progressive drawing.
    uint32_t cancel;
};
constexpr size_t kSharedPixelsOffset = 64;
constexpr size_t kSharedPixelsBytes =
    kSharedPixelsOffset + size_t(kBytesPerDrawnPixel) * size_t(kMaxRenderSide) * size_t(kMaxRenderSide);

}  // namespace quillet
