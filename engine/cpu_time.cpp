/*
 * Reads another process's processor time: on Windows its kernel and user times from its handle,
 * elsewhere its CPU-time clock found through its id. Each build ignores the argument the other one
 * uses, and any failed system call gives nothing.
 */
#include "engine/cpu_time.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#include <time.h>
#endif

namespace quillet {

#ifdef _WIN32

namespace {

// FILETIME counts hundreds of nanoseconds.
std::chrono::nanoseconds durationOf(const FILETIME& time) {
    // The two 32-bit halves make one tick count; 10,000,000 ticks are one second.
    const uint64_t ticks = (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return std::chrono::nanoseconds(int64_t(ticks) * 100);
}

}  // namespace

std::optional<std::chrono::nanoseconds> cpuTimeOf(int64_t, NativeHandle process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
    return durationOf(kernel) + durationOf(user);
}

#else

std::optional<std::chrono::nanoseconds> cpuTimeOf(int64_t processId, NativeHandle) {
    clockid_t clock{};
    if (clock_getcpuclockid(static_cast<pid_t>(processId), &clock) != 0) return std::nullopt;
    timespec used{};
    if (clock_gettime(clock, &used) != 0) return std::nullopt;
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

#endif

}  // namespace quillet
