#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/message_channel.h"

namespace quillet {

// The processor time a running process has used so far, all its threads
// together, read from outside it: the system's number for it on Linux, its
// process handle on Windows. Nothing when the system cannot tell (the
// process gone).
std::optional<std::chrono::nanoseconds> cpuTimeOf(int64_t processId, NativeHandle process);

}  // namespace quillet
