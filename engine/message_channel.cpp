/*
 * Frames messages with a 32-bit length prefix in the machine's byte order and moves them over a
 * Windows pipe pair or one connected POSIX socket. send and receive do the framing, while writeAll
 * and readExactly loop over partial transfers until every byte has moved or the peer is gone. On
 * POSIX, a descriptor can ride on a message's length prefix; readExactly stores it in
 * receivedDescriptor_ until takeReceivedDescriptor claims it. Waits end at a deadline or when
 * keepWaiting, asked about every kWaitTick, says no.
 */
#include "engine/message_channel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/engine_protocol.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace quillet {

MessageChannel::MessageChannel(NativeHandle readEnd, NativeHandle writeEnd)
    : readEnd_(readEnd), writeEnd_(writeEnd) {}

std::pair<NativeHandle, NativeHandle> MessageChannel::release() {
    // Leaves kNoHandle behind, so the destructor closes neither end.
    return {std::exchange(readEnd_, kNoHandle), std::exchange(writeEnd_, kNoHandle)};
}

bool MessageChannel::send(std::string_view head, std::string_view tail) {
    const size_t size = head.size() + tail.size();
    // Refused before any byte is written, so the stream never carries a length the receiver would
    // reject.
    if (size > kMaxEngineMessageBytes) return false;
    const auto length = static_cast<uint32_t>(size);
    char prefix[sizeof length];
    std::memcpy(prefix, &length, sizeof length);
    // The three parts go out back to back without being joined into one buffer; e.g. a 3-byte head
    // and a 5-byte tail follow a prefix holding 8.
    return writeAll({prefix, sizeof prefix}) && writeAll(head) && writeAll(tail);
}

ReceiveStatus MessageChannel::receive(std::string& message, Clock::time_point deadline,
                                      const std::function<bool()>& keepWaiting) {
    uint32_t length = 0;
    char prefix[sizeof length];
    if (auto status = readExactly(prefix, sizeof prefix, deadline, keepWaiting);
        status != ReceiveStatus::received)
        return status;
    std::memcpy(&length, prefix, sizeof length);
    // A zero or oversized length is treated like a vanished peer, so a bad prefix never makes this
    // side allocate up to 4 GiB.
    if (length == 0 || length > kMaxEngineMessageBytes) return ReceiveStatus::closed;
    message.resize(length);
    return readExactly(message.data(), length, deadline, keepWaiting);
}

#ifdef _WIN32

MessageChannel::~MessageChannel() {
    if (readEnd_ != kNoHandle) CloseHandle(readEnd_);
    // A single handle serving as both ends is closed only once.
    if (writeEnd_ != readEnd_ && writeEnd_ != kNoHandle) CloseHandle(writeEnd_);
}

bool MessageChannel::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so large writes go in pieces of at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // A write that moves nothing counts as failure, so the loop cannot spin.
        if (!WriteFile(writeEnd_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Anonymous pipes have no overlapped reads, so a read with a deadline looks
// at what has arrived before it reads, and sleeps a little in between.
ReceiveStatus MessageChannel::readExactly(char* buffer, size_t size, Clock::time_point deadline,
                                          const std::function<bool()>& keepWaiting) {
    constexpr DWORD kIdleSleepMilliseconds = 1;
    auto nextTick = Clock::now() + kWaitTick;
    while (size > 0) {
        DWORD available = 0;
        // PeekNamedPipe fails once the writing end is gone, which ends the wait as closed.
        if (!PeekNamedPipe(readEnd_, nullptr, 0, nullptr, &available, nullptr)) return ReceiveStatus::closed;
        if (available == 0) {
            if (Clock::now() >= deadline) return ReceiveStatus::timedOut;
            if (Clock::now() >= nextTick) {
                // The pipe is looked at about every millisecond, but keepWaiting is asked only
                // once per kWaitTick.
                if (keepWaiting && !keepWaiting()) return ReceiveStatus::abandoned;
                nextTick = Clock::now() + kWaitTick;
            }
            Sleep(kIdleSleepMilliseconds);
            continue;
        }
        // Reading no more than has arrived keeps ReadFile from blocking past the deadline.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, available));
        DWORD read = 0;
        if (!ReadFile(readEnd_, buffer, chunk, &read, nullptr) || read == 0) return ReceiveStatus::closed;
        buffer += read;
        size -= read;
    }
    return ReceiveStatus::received;
}

#else

namespace {

using Clock = MessageChannel::Clock;

// -1 waits for as long as it takes.
int millisecondsUntil(Clock::time_point deadline, bool ticking) {
    // Only an endless deadline with nobody to ask may block; otherwise poll wakes at least every
    // kWaitTick, e.g. 75 ms left gives 20 and a passed deadline gives 0.
    if (deadline == Clock::time_point::max() && !ticking) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, kWaitTick.count()));
}

// Room beside a message part for one descriptor passed along with it.
struct DescriptorRoom {
    // CMSG_SPACE counts the header and padding; the alignment lets CMSG_FIRSTHDR point into this
    // buffer.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
};

// A socket message of one part with room for one descriptor.
msghdr messageWithRoom(iovec& part, DescriptorRoom& room) {
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = room.control;
    header.msg_controllen = sizeof room.control;
    return header;
}

}  // namespace

MessageChannel::~MessageChannel() {
    if (readEnd_ != kNoHandle) close(readEnd_);
    if (writeEnd_ != readEnd_ && writeEnd_ != kNoHandle) close(writeEnd_);
    // A descriptor received but never taken is still owned here.
    if (receivedDescriptor_ >= 0) close(receivedDescriptor_);
}

bool MessageChannel::sendWithDescriptor(std::string_view message, int descriptor) {
    // An empty message is refused, matching receive, which reads a zero length as closed.
    if (message.empty() || message.size() > kMaxEngineMessageBytes) return false;
    const auto length = static_cast<uint32_t>(message.size());
    char prefix[sizeof length];
    std::memcpy(prefix, &length, sizeof length);
    // The descriptor rides on the length prefix.
    iovec part{prefix, sizeof prefix};
    DescriptorRoom room;
    msghdr header = messageWithRoom(part, room);
    cmsghdr* attached = CMSG_FIRSTHDR(&header);
    attached->cmsg_level = SOL_SOCKET;
    attached->cmsg_type = SCM_RIGHTS;
    attached->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(attached), &descriptor, sizeof(int));
    ssize_t sent = -1;
    do {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; an interrupted call is retried.
        sent = sendmsg(writeEnd_, &header, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent <= 0) return false;
    // sendmsg may take only part of the 4-byte prefix, e.g. 1 byte leaves 3; the rest and the
    // whole message follow through writeAll.
    return writeAll({prefix + sent, sizeof prefix - static_cast<size_t>(sent)}) && writeAll(message);
}

int MessageChannel::takeReceivedDescriptor() {
    // Hands ownership to the caller and leaves -1, so the destructor will not close it.
    return std::exchange(receivedDescriptor_, -1);
}

bool MessageChannel::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::send(writeEnd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

ReceiveStatus MessageChannel::readExactly(char* buffer, size_t size, Clock::time_point deadline,
                                          const std::function<bool()>& keepWaiting) {
    while (size > 0) {
        pollfd watched{readEnd_, POLLIN, 0};
        // With keepWaiting set, poll wakes every kWaitTick even under an endless deadline, so the
        // caller can be asked.
        const int ready = poll(&watched, 1, millisecondsUntil(deadline, bool(keepWaiting)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return ReceiveStatus::closed;
        if (ready == 0) {
            if (Clock::now() >= deadline) return ReceiveStatus::timedOut;
            if (keepWaiting && !keepWaiting()) return ReceiveStatus::abandoned;
            continue;
        }
        // Read as a message, so that a descriptor sent along is taken in.
        iovec part{buffer, size};
        DescriptorRoom room;
        msghdr header = messageWithRoom(part, room);
        // Reads up to size bytes; MSG_CMSG_CLOEXEC keeps an arriving descriptor from being
        // inherited by a program this process executes.
        const ssize_t got = recvmsg(readEnd_, &header, MSG_CMSG_CLOEXEC);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero bytes means the peer closed its end.
        if (got <= 0) return ReceiveStatus::closed;
        for (cmsghdr* attached = CMSG_FIRSTHDR(&header); attached;
             attached = CMSG_NXTHDR(&header, attached)) {
            if (attached->cmsg_level != SOL_SOCKET || attached->cmsg_type != SCM_RIGHTS) continue;
            int descriptor = -1;
            std::memcpy(&descriptor, CMSG_DATA(attached), sizeof(int));
            // Only the latest descriptor is kept; an earlier one never taken is closed here.
            if (receivedDescriptor_ >= 0) close(receivedDescriptor_);
            receivedDescriptor_ = descriptor;
        }
        buffer += got;
        size -= static_cast<size_t>(got);
    }
    return ReceiveStatus::received;
}

#endif

}  // namespace quillet
