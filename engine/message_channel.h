#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quillet {

#ifdef _WIN32
using NativeHandle = void*;  // HANDLE
constexpr NativeHandle kNoHandle = nullptr;
#else
using NativeHandle = int;  // file descriptor
constexpr NativeHandle kNoHandle = -1;
#endif

enum class ReceiveStatus {
    received,
    timedOut,
    // The other side went away, or sent what is not a message.
    closed,
    // The caller gave up waiting (see receive).
    abandoned,
};

// Length-prefixed messages over a pipe or socket (see engine_protocol.h).
// Owns its handles. Used from one thread at a time.
class MessageChannel {
public:
    using Clock = std::chrono::steady_clock;

    // On Linux both ends are the same connected socket.
    MessageChannel(NativeHandle readEnd, NativeHandle writeEnd);
    ~MessageChannel();
    MessageChannel(const MessageChannel&) = delete;
    MessageChannel& operator=(const MessageChannel&) = delete;

    // Gives up the two ends without closing them, for another owner to use;
    // the channel is unusable after.
    std::pair<NativeHandle, NativeHandle> release();

    // Sends head and tail as one message; false when the other side is gone.
    // Never raises a signal for a closed peer.
    bool send(std::string_view head, std::string_view tail = {});

#ifndef _WIN32
    // Sends the message with a copy of the descriptor attached, which the
    // other side takes with takeReceivedDescriptor after receiving it.
    bool sendWithDescriptor(std::string_view message, int descriptor);
    // The descriptor that came with the last message, or -1; the caller owns it.
    int takeReceivedDescriptor();
#endif

    // Waits for one whole message until the deadline, asking keepWaiting
    // every kWaitTick or so; once it says no, the wait ends as abandoned. A
    // partly received message when the deadline passes or the wait is
    // abandoned is lost: the caller gives up on the peer.
    ReceiveStatus receive(std::string& message, Clock::time_point deadline,
                          const std::function<bool()>& keepWaiting = {});

private:
    // Fills the buffer completely, or says why not.
    ReceiveStatus readExactly(char* buffer, size_t size, Clock::time_point deadline,
                              const std::function<bool()>& keepWaiting);
    bool writeAll(std::string_view bytes);

    NativeHandle readEnd_;
    NativeHandle writeEnd_;
#ifndef _WIN32
    int receivedDescriptor_ = -1;
#endif
};

// How often a waiting receive looks up from the channel.
constexpr std::chrono::milliseconds kWaitTick{20};

}  // namespace quillet
