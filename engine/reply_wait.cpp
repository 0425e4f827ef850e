/*
 * Bounds one operation's waits for engine replies. The constructor notes the engine's processor
 * time, and receive fixes a clock deadline on its first call. It then hands keepWaiting to the
 * channel as the per-tick check, and keepWaiting records why it stopped so that receive can report
 * that reason.
 */
#include "engine/reply_wait.h"

#include <utility>

namespace quillet {

ReplyWait::ReplyWait(const EngineProcess& engine, std::chrono::milliseconds processorLimit,
                     std::chrono::milliseconds clockLimit, std::function<bool()> answerWanted)
    : engine_(engine),
      processorLimit_(processorLimit),
      clockLimit_(clockLimit),
      answerWanted_(std::move(answerWanted)),
      processorTimeBefore_(engine.cpuTime()) {}

WaitEnd ReplyWait::receive(MessageChannel& channel, std::string& message) {
    // Set only on the first call, so every later receive of the same operation shares one clock
    // limit.
    if (!deadline_) deadline_ = MessageChannel::Clock::now() + clockLimit_;
    switch (channel.receive(message, *deadline_, [this] { return keepWaiting(); })) {
        case ReceiveStatus::received:
            return WaitEnd::received;
        case ReceiveStatus::abandoned:
            return abandonedBecause_;
        case ReceiveStatus::timedOut:
            return WaitEnd::timedOut;
        case ReceiveStatus::closed:
            break;
    }
    return WaitEnd::engineGone;
}

bool ReplyWait::keepWaiting() {
    // Checked before processor time, so a caller who gives up is reported as notWanted even when
    // the limit has also passed.
    if (answerWanted_ && !answerWanted_()) {
        abandonedBecause_ = WaitEnd::notWanted;
        return false;
    }
    if (!processorTimeBefore_) return true;
    // If the clock cannot be read at this tick, the wait goes on.
    const std::optional<std::chrono::nanoseconds> now = engine_.cpuTime();
    if (now && *now - *processorTimeBefore_ > processorLimit_) {
        abandonedBecause_ = WaitEnd::processorTimeUsedUp;
        return false;
    }
    return true;
}

}  // namespace quillet
