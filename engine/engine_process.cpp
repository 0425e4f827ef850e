#include "engine/engine_process.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/cpu_time.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace quillet {

EngineHandOver EngineProcess::handOver(std::unique_ptr<EngineProcess> process) {
    EngineHandOver started;
    started.processId = process->processId_;
    std::tie(started.readEnd, started.writeEnd) = process->channel_->release();
    started.pixelsName = process->pixels_.handOver();
    started.pixels = process->pixels_.release();
    started.process = std::exchange(process->process_, kNoHandle);
    started.job = std::exchange(process->job_, kNoHandle);
    // Nothing is left for the destructor to end or to wait for.
    process->waitedFor_ = true;
    return started;
}

std::unique_ptr<EngineProcess> EngineProcess::adopt(const EngineHandOver& started) {
    auto channel = std::make_unique<MessageChannel>(started.readEnd, started.writeEnd);
    std::optional<SharedPixels> pixels = SharedPixels::adopt(started.pixels, started.pixelsName);
    if (!pixels) {
        channel.reset();
        endEngine(started.processId, started.process, started.job);
        return nullptr;
    }
    return std::unique_ptr<EngineProcess>(new EngineProcess(std::move(channel), std::move(*pixels),
                                                            started.processId, started.process, started.job));
}

std::optional<std::chrono::nanoseconds> EngineProcess::cpuTime() const {
    // Once waited for (or handed over), the number may already name another
    // process.
    if (waitedFor_) return std::nullopt;
    return cpuTimeOf(processId_, process_);
}

#ifdef _WIN32

namespace {

std::wstring quoted(const std::wstring& argument) {
    std::wstring result = L"\"";
    for (wchar_t c : argument) {
        if (c == L'"') result += L'\\';
        result += c;
    }
    return result + L"\"";
}

std::wstring handleArgument(HANDLE handle) {
    return std::to_wstring(reinterpret_cast<uintptr_t>(handle));
}

struct PipePair {
    HANDLE childEnd = nullptr;
    HANDLE ourEnd = nullptr;
};

// One anonymous pipe, the child's end inheritable.
PipePair makePipe(bool childReads) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        throw std::runtime_error("The PDF engine's pipe could not be made.");
    PipePair pair = childReads ? PipePair{readEnd, writeEnd} : PipePair{writeEnd, readEnd};
    SetHandleInformation(pair.ourEnd, HANDLE_FLAG_INHERIT, 0);
    return pair;
}

}  // namespace

std::unique_ptr<EngineProcess> EngineProcess::start(const std::filesystem::path& program,
                                                    uint64_t memoryLimit) {
    std::optional<SharedPixels> pixels = SharedPixels::create();
    if (!pixels) throw std::runtime_error("The PDF engine's shared memory could not be made.");
    PipePair requests = makePipe(true);
    PipePair replies = makePipe(false);
    auto closeChildEnds = [&] {
        CloseHandle(requests.childEnd);
        CloseHandle(replies.childEnd);
    };

    // The job bounds the engine's memory and takes the engine with it when
    // the application ends without ending it.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY |
                                              JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                              JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit);
    if (!job || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        if (job) CloseHandle(job);
        closeChildEnds();
        throw std::runtime_error("The PDF engine's job object could not be made.");
    }

    const std::string pixelsName = pixels->handOver();
    const std::wstring name(pixelsName.begin(), pixelsName.end());
    std::wstring commandLine = quoted(program.wstring()) + L" --channel " +
                               handleArgument(requests.childEnd) + L"," + handleArgument(replies.childEnd) +
                               L" --pixels " + quoted(name);

    // Only the two pipe ends are inherited, whatever else is inheritable.
    HANDLE inherited[] = {requests.childEnd, replies.childEnd};
    SIZE_T attributeSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeSize);
    std::vector<char> attributeBuffer(attributeSize);
    auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer.data());
    InitializeProcThreadAttributeList(attributes, 1, 0, &attributeSize);
    UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                              nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = attributes;
    PROCESS_INFORMATION started{};
    const BOOL created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                                        nullptr, nullptr, &startup.StartupInfo, &started);
    DeleteProcThreadAttributeList(attributes);
    closeChildEnds();
    if (!created) {
        CloseHandle(job);
        CloseHandle(requests.ourEnd);
        CloseHandle(replies.ourEnd);
        throw std::runtime_error("The PDF engine could not be started: error " +
                                 std::to_string(GetLastError()));
    }
    // In the job before it runs a single instruction.
    if (!AssignProcessToJobObject(job, started.hProcess)) {
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, INFINITE);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        CloseHandle(job);
        CloseHandle(requests.ourEnd);
        CloseHandle(replies.ourEnd);
        throw std::runtime_error("The PDF engine could not be limited.");
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    auto channel = std::make_unique<MessageChannel>(replies.ourEnd, requests.ourEnd);
    return std::unique_ptr<EngineProcess>(new EngineProcess(std::move(channel), std::move(*pixels),
                                                            started.dwProcessId, started.hProcess, job));
}

bool EngineProcess::hasEnded() {
    return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
}

void EngineProcess::endEngine(int64_t, NativeHandle process, NativeHandle job) {
    TerminateJobObject(job, 1);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    CloseHandle(job);
}

EngineProcess::~EngineProcess() {
    channel_.reset();
    // Handed over: another owner ends it.
    if (process_ == kNoHandle) return;
    endEngine(processId_, process_, job_);
}

#else

namespace {

// Where the engine finds its channel and its pixels.
constexpr int kChildChannelDescriptor = 3;
constexpr int kChildPixelsDescriptor = 4;
// Our descriptors are moved at least this high before the child's are laid
// out, so that laying out one never overwrites the other.
constexpr int kFirstSafeDescriptor = 10;

int movedHigh(int descriptor) {
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstSafeDescriptor);
    ::close(descriptor);
    if (moved < 0) throw std::runtime_error("The PDF engine's channel could not be made.");
    return moved;
}

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

std::unique_ptr<EngineProcess> EngineProcess::start(const std::filesystem::path& program,
                                                    uint64_t memoryLimit) {
    std::optional<SharedPixels> pixels = SharedPixels::create();
    if (!pixels) throw std::runtime_error("The PDF engine's shared memory could not be made.");
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("The PDF engine's channel could not be made.");
    const int ours = ends[0];
    const int childEnd = movedHigh(ends[1]);
    const int pixelsHigh = fcntl(pixels->handle(), F_DUPFD_CLOEXEC, kFirstSafeDescriptor);

    SpawnActions actions;
    // The engine never writes to standard output: that belongs to the
    // command line's results.
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), childEnd, kChildChannelDescriptor);
    posix_spawn_file_actions_adddup2(actions.get(), pixelsHigh, kChildPixelsDescriptor);

    const std::string path = program.string();
    std::vector<std::string> arguments = {path,
                                          kChannelArgument,
                                          std::to_string(kChildChannelDescriptor),
                                          kPixelsArgument,
                                          std::to_string(kChildPixelsDescriptor),
                                          kMemoryLimitArgument,
                                          std::to_string(memoryLimit)};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv.data(), environ);
    ::close(childEnd);
    if (pixelsHigh >= 0) ::close(pixelsHigh);
    if (error != 0 || pixelsHigh < 0) {
        ::close(ours);
        if (error == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        throw std::runtime_error("The PDF engine " + path +
                                 " could not be started: " + std::strerror(error ? error : EBADF));
    }
    auto channel = std::make_unique<MessageChannel>(ours, ours);
    return std::unique_ptr<EngineProcess>(
        new EngineProcess(std::move(channel), std::move(*pixels), pid, {}, {}));
}

bool EngineProcess::hasEnded() {
    if (!waitedFor_) waitedFor_ = waitpid(static_cast<pid_t>(processId_), nullptr, WNOHANG) != 0;
    return waitedFor_;
}

void EngineProcess::endEngine(int64_t processId, NativeHandle, NativeHandle) {
    const auto pid = static_cast<pid_t>(processId);
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

EngineProcess::~EngineProcess() {
    channel_.reset();
    // Once waited for (or handed over), the number may already name another
    // process.
    if (waitedFor_) return;
    endEngine(processId_, process_, job_);
}

#endif

}  // namespace quillet
