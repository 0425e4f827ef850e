#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine_process.h"
#include "engine/message_channel.h"

namespace quillet {

// How a wait for a message from the engine ended.
enum class WaitEnd {
    received,
    // The caller no longer wants the answer.
    notWanted,
    // The engine used the operation's processor time without answering.
    processorTimeUsedUp,
    // The operation's time on the clock ran out.
    timedOut,
    // The engine went away, or sent what is not a message.
    engineGone,
};

// The waits of one operation for the engine's messages, under the
// operation's limits: processor time the engine uses from the moment this is
// made, and time on the clock from the first wait. answerWanted, when given,
// is asked at every tick of a wait; once it says no, the wait ends.
class ReplyWait {
public:
    ReplyWait(const EngineProcess& engine, std::chrono::milliseconds processorLimit,
              std::chrono::milliseconds clockLimit, std::function<bool()> answerWanted);

    WaitEnd receive(MessageChannel& channel, std::string& message);

private:
    // Asked by the channel at every tick; false ends the wait, and notes why.
    bool keepWaiting();

    const EngineProcess& engine_;
    std::chrono::milliseconds processorLimit_;
    std::chrono::milliseconds clockLimit_;
    std::function<bool()> answerWanted_;
    // The engine's processor time when the operation began; nothing when its
    // clock cannot be read, which leaves the engine to the clock.
    std::optional<std::chrono::nanoseconds> processorTimeBefore_;
    std::optional<MessageChannel::Clock::time_point> deadline_;
    WaitEnd abandonedBecause_ = WaitEnd::notWanted;
};

}  // namespace quillet
