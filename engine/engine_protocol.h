#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_types.h"

namespace quillet {

// The messages between the application and quillet_engine. Each message on
// the channel is a 32-bit length followed by that many bytes (see
// message_codec.h for how the fields are written). The engine speaks first,
// once: it announces the version of these messages it speaks
// (messages/announcement_messages.h). From then on the application asks and
// the engine answers each request before it reads the next one. Every other
// message begins with a byte naming it; each family of messages, its fields
// and both sides' encoding and decoding, lives in a file of its own under
// messages/:
//
//   open_messages.h      open, password          -> opened | openFailed | needPassword
//   copy_messages.h      copyWithoutSecurity     -> bytes | nothing
//   render_messages.h    render                  -> drawn | nothing
//   text_messages.h      pageText                -> text | nothing
//   document_messages.h  leaveOutForms, close    -> done
//
// Any request may instead be answered by failure (failure_messages.h), when
// the engine cannot work at all (PDFium could not be loaded, say).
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

// The version of the messages above. Raised whenever a message, a field or
// its meaning changes, so that an application never talks to an engine
// program of another version (an installation left half updated, say).
constexpr uint32_t kEngineProtocolVersion = 1;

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
