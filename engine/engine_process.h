#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/message_channel.h"
#include "engine/shared_pixels.h"

namespace quillet {

// What the application tells quillet_engine on its command line.
constexpr const char* kChannelArgument = "--channel";
constexpr const char* kPixelsArgument = "--pixels";
constexpr const char* kMemoryLimitArgument = "--memory-limit";

// A running engine as plain handles, passed from the code that started it to
// the code that drives it when the two are built apart (the command line
// starts the engine before it loads the module that drives it). Whoever holds
// it must adopt it; otherwise the engine lives until this process ends.
struct EngineHandOver {
    int64_t processId = 0;
    NativeHandle readEnd = kNoHandle;
    NativeHandle writeEnd = kNoHandle;
    NativeHandle pixels = kNoHandle;
    std::string pixelsName;
    NativeHandle process = kNoHandle;  // Windows: the process handle
    NativeHandle job = kNoHandle;      // Windows: the job object holding it
};

// One running quillet_engine: its channel, its shared pixels and the means
// to end it. Ending it (or dropping it) kills the process at once and waits
// for it, so no process is left behind, running or as a zombie.
class EngineProcess {
public:
    // Starts the program with its memory limited to memoryLimit bytes
    // (applied by the engine to itself on Linux, by a job object on Windows).
    // Throws std::runtime_error when the system cannot start it.
    static std::unique_ptr<EngineProcess> start(const std::filesystem::path& program, uint64_t memoryLimit);

    // Gives up the running engine as handles, without ending it.
    static EngineHandOver handOver(std::unique_ptr<EngineProcess> process);
    // Takes over an engine handed over; nothing when its shared pixels
    // cannot be mapped here, in which case the engine is ended.
    static std::unique_ptr<EngineProcess> adopt(const EngineHandOver& started);

    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    MessageChannel& channel() { return *channel_; }
    SharedPixels& pixels() { return pixels_; }
    // The system's number for the process.
    int64_t processId() const { return processId_; }

    // Whether the process has ended on its own (it is then waited for).
    bool hasEnded();

    // The processor time the process has used since it started; nothing
    // once it has been waited for or when the system cannot tell.
    std::optional<std::chrono::nanoseconds> cpuTime() const;

private:
    EngineProcess(std::unique_ptr<MessageChannel> channel, SharedPixels pixels, int64_t processId,
                  NativeHandle process, NativeHandle job)
        : channel_(std::move(channel)),
          pixels_(std::move(pixels)),
          processId_(processId),
          process_(process),
          job_(job) {}
    // Kills the process and waits for it.
    static void endEngine(int64_t processId, NativeHandle process, NativeHandle job);

    std::unique_ptr<MessageChannel> channel_;
    SharedPixels pixels_;
    int64_t processId_;
    NativeHandle process_;               // Windows: the process handle
    [[maybe_unused]] NativeHandle job_;  // Windows: the job object holding it
    bool waitedFor_ = false;
};

}  // namespace quillet
