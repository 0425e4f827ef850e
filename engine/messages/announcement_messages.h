#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// The engine's first message, sent as soon as it starts and before it reads
// anything: the version of the messages it speaks (kEngineProtocolVersion).
// The engine speaks first so that the check costs the application no round
// trip: the announcement is on the channel by the time the first request is
// ready, and the application, which can tell the user, is the side that
// judges it and ends an engine of another version before either side reads
// a message the other did not mean.
//
//   announcement    4 bytes "QKEN", u32 version
//
// Its form never changes, whatever version follows, so that any two versions
// can tell each other apart.
std::string encodeAnnouncement(uint32_t version);

// The version an announcement names; nothing when the message is not one (a
// program that speaks some other form of messages altogether).
std::optional<uint32_t> decodeAnnouncement(std::string_view message);

}  // namespace quillet
