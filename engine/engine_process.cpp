/*
 * Starts, hands over, adopts and ends the engine process, with one branch for Windows and one for
 * POSIX systems. start makes the shared pixel memory and a channel, launches the program with its
 * ends of both passed as arguments (Windows handles) or laid out at fixed descriptors (POSIX), and
 * wraps our end in a MessageChannel. handOver strips a process of its channel, pixels and handles
 * so that another owner can adopt them; adopt builds one from them, ending the engine when the
 * pixels cannot be taken. The destructor closes the channel first, then kills and waits for the
 * engine unless it was handed over or already reaped.
 */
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

#include "engine/engine_environment.h"

extern char** environ;
#endif

namespace quillet {

EngineHandOver EngineProcess::handOver(std::unique_ptr<EngineProcess> process) {
    EngineHandOver started;
    started.processId = process->processId_;
    // release gives up the channel's read and write ends, which the hand-over then carries.
    std::tie(started.readEnd, started.writeEnd) = process->channel_->release();
    // The name is read before release(), while pixels_ still holds the memory.
    started.pixelsName = process->pixels_.handOver();
    started.pixels = process->pixels_.release();
    // kNoHandle is left behind, so the Windows destructor returns early instead of ending the
    // engine.
    started.process = std::exchange(process->process_, kNoHandle);
    started.job = std::exchange(process->job_, kNoHandle);
    // Nothing is left for the destructor to end or to wait for.
    process->waitedFor_ = true;
    return started;
}

std::unique_ptr<EngineProcess> EngineProcess::adopt(const EngineHandOver& started) {
    auto channel = std::make_unique<MessageChannel>(started.readEnd, started.writeEnd);
    std::optional<SharedPixels> pixels = SharedPixels::adopt(started.pixels, started.pixelsName);
    // An engine whose pixels cannot be taken is of no use: it is ended here, and nullptr has the
    // caller start a new one.
    if (!pixels) {
        // The channel is dropped before the engine is ended, as the destructor also does.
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
        // A backslash goes before each inner quote: a"b becomes "a\"b"; backslashes themselves are
        // not doubled.
        if (c == L'"') result += L'\\';
        result += c;
    }
    return result + L"\"";
}

std::wstring handleArgument(HANDLE handle) {
    // The handle's value in decimal; an inherited handle has the same value in the child.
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
    // For the requests pipe the child reads, so it gets the read end; for the replies pipe it gets
    // the write end.
    PipePair pair = childReads ? PipePair{readEnd, writeEnd} : PipePair{writeEnd, readEnd};
    // Both ends were made inheritable; ours is then taken back so only the child's end can be
    // inherited.
    SetHandleInformation(pair.ourEnd, HANDLE_FLAG_INHERIT, 0);
    return pair;
}

// The job bounds the engine's memory and takes the engine with it when the
// application ends without ending it. Nothing when the system refuses it.
HANDLE limitingJob(uint64_t memoryLimit) {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // Caps each process's memory, ends the engine when the last handle to the job closes, and ends
    // it on an unhandled exception rather than leaving it waiting on the system's error report.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY |
                                              JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                              JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit);
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) return job;
    CloseHandle(job);
    return nullptr;
}

std::wstring engineCommandLine(const std::filesystem::path& program, HANDLE requestsEnd, HANDLE repliesEnd,
                               const std::string& pixelsName) {
    // A byte-for-byte widening, which reads the name correctly when it is ASCII.
    const std::wstring name(pixelsName.begin(), pixelsName.end());
    // For example: "C:\dir\quillet_engine.exe" --channel 1234,5678 --pixels "name".
    return quoted(program.wstring()) + L" --channel " + handleArgument(requestsEnd) + L"," +
           handleArgument(repliesEnd) + L" --pixels " + quoted(name);
}

// Creates the engine's process suspended, inheriting the two pipe ends and
// nothing else, whatever else is inheritable. False, with the system's error
// as the last error, when it cannot.
bool createSuspended(std::wstring& commandLine, HANDLE requestsEnd, HANDLE repliesEnd,
                     PROCESS_INFORMATION& started) {
    HANDLE inherited[] = {requestsEnd, repliesEnd};
    SIZE_T attributeSize = 0;
    // This first call only reports the size needed for one attribute; the second fills the buffer.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeSize);
    std::vector<char> attributeBuffer(attributeSize);
    auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer.data());
    InitializeProcThreadAttributeList(attributes, 1, 0, &attributeSize);
    // The handle list limits inheritance to these two handles even though bInheritHandles is TRUE
    // below.
    UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited,
                              nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = attributes;
    const BOOL created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                                        nullptr, nullptr, &startup.StartupInfo, &started);
    // Saved before DeleteProcThreadAttributeList can overwrite it, then restored for the caller.
    const DWORD error = GetLastError();
    DeleteProcThreadAttributeList(attributes);
    SetLastError(error);
    return created;
}

// Puts the suspended process in the job before it runs a single
// instruction, then lets it run. False, the process ended, when the job
// does not take it.
bool runInJob(HANDLE job, const PROCESS_INFORMATION& started) {
    // The process is still suspended; ending and waiting for it here means no engine outside the
    // job ever runs.
    if (!AssignProcessToJobObject(job, started.hProcess)) {
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, INFINITE);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        return false;
    }
    // Resumed only after the assignment, so the engine's first instruction already runs inside the
    // job.
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    return true;
}

}  // namespace

std::unique_ptr<EngineProcess> EngineProcess::start(const std::filesystem::path& program,
                                                    uint64_t memoryLimit) {
    std::optional<SharedPixels> pixels = SharedPixels::create();
    if (!pixels) throw std::runtime_error("The PDF engine's shared memory could not be made.");
    PipePair requests = makePipe(true);
    PipePair replies = makePipe(false);
    HANDLE job = limitingJob(memoryLimit);
    std::wstring commandLine =
        engineCommandLine(program, requests.childEnd, replies.childEnd, pixels->handOver());
    PROCESS_INFORMATION started{};
    // Without a job no process is created at all.
    const bool created = job && createSuspended(commandLine, requests.childEnd, replies.childEnd, started);
    // Captured at once, before the CloseHandle calls below can change it.
    const DWORD error = GetLastError();
    // Closed whether or not the start worked: the child holds inherited copies, and with ours
    // closed a pipe breaks when the engine ends.
    CloseHandle(requests.childEnd);
    CloseHandle(replies.childEnd);
    // Cleanup is shared; the message then names the first step that failed: the job, the creation,
    // or the assignment to the job.
    if (!created || !runInJob(job, started)) {
        if (job) CloseHandle(job);
        CloseHandle(requests.ourEnd);
        CloseHandle(replies.ourEnd);
        if (!job) throw std::runtime_error("The PDF engine's job object could not be made.");
        if (!created)
            throw std::runtime_error("The PDF engine could not be started: error " + std::to_string(error));
        throw std::runtime_error("The PDF engine could not be limited.");
    }
    // We read the replies and write the requests.
    auto channel = std::make_unique<MessageChannel>(replies.ourEnd, requests.ourEnd);
    return std::unique_ptr<EngineProcess>(new EngineProcess(std::move(channel), std::move(*pixels),
                                                            started.dwProcessId, started.hProcess, job));
}

bool EngineProcess::hasEnded() {
    // A wait of zero time: signalled means ended. Unlike the POSIX branch, nothing is reaped or
    // remembered.
    return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0;
}

void EngineProcess::endEngine(int64_t, NativeHandle process, NativeHandle job) {
    // Terminating the job ends every process in it; the wait makes sure the engine is gone before
    // both handles close.
    TerminateJobObject(job, 1);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    CloseHandle(job);
}

EngineProcess::~EngineProcess() {
    // The channel closes before the engine is ended.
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
    // Gives the lowest free descriptor from 10 up, close-on-exec, and closes the old one even on
    // failure. Moving high matters because, were the pixels at 3, laying out the channel at 3
    // first would overwrite them.
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstSafeDescriptor);
    ::close(descriptor);
    if (moved < 0) throw std::runtime_error("The PDF engine's channel could not be made.");
    return moved;
}

class SpawnActions {
public:
    // Destroys the actions on every return path, including a failed spawn.
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

std::vector<std::string> engineArguments(const std::string& path, uint64_t memoryLimit) {
    // For example: path --channel 3 --pixels 4, then the memory limit in bytes (1610612736 by
    // default); on POSIX the engine is told its limit rather than being bounded by a job.
    return {path,
            kChannelArgument,
            std::to_string(kChildChannelDescriptor),
            kPixelsArgument,
            std::to_string(kChildPixelsDescriptor),
            kMemoryLimitArgument,
            std::to_string(memoryLimit)};
}

// Starts the program with the channel's end and the pixels where the engine
// finds them. The engine never writes to standard output: that belongs to
// the command line's results. posix_spawn's error, 0 once started.
int spawnEngine(const std::string& path, std::vector<std::string> arguments, int channelEnd, int pixels,
                pid_t& pid) {
    SpawnActions actions;
    // Standard input and output both go to /dev/null; standard error is inherited unchanged.
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The copies made at 3 and 4 are not close-on-exec, while the high originals are, so only 3
    // and 4 carry the channel and pixels into the engine.
    posix_spawn_file_actions_adddup2(actions.get(), channelEnd, kChildChannelDescriptor);
    posix_spawn_file_actions_adddup2(actions.get(), pixels, kChildPixelsDescriptor);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> inherited;
    // environ is read at each start, so the engine gets the environment as it is at that moment.
    for (char** entry = environ; *entry; ++entry) inherited.emplace_back(*entry);
    std::vector<std::string> environment = engineEnvironment(inherited);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // posix_spawn returns the error number instead of setting errno; pid is filled only when it
    // succeeds.
    return posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv.data(), envp.data());
}

}  // namespace

std::unique_ptr<EngineProcess> EngineProcess::start(const std::filesystem::path& program,
                                                    uint64_t memoryLimit) {
    std::optional<SharedPixels> pixels = SharedPixels::create();
    if (!pixels) throw std::runtime_error("The PDF engine's shared memory could not be made.");
    // SOCK_CLOEXEC keeps both ends out of the child except through the dup2 actions. One stream
    // socket serves both directions, so our end becomes both the read and the write end below.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("The PDF engine's channel could not be made.");
    const int ours = ends[0];
    const int childEnd = movedHigh(ends[1]);
    // Duplicated, not moved: SharedPixels keeps its own descriptor.
    const int pixelsHigh = fcntl(pixels->handle(), F_DUPFD_CLOEXEC, kFirstSafeDescriptor);
    const std::string path = program.string();
    pid_t pid = 0;
    // A failed duplicate is reported as EBADF through the same message as a failed spawn.
    const int error = pixelsHigh < 0
                          ? EBADF
                          : spawnEngine(path, engineArguments(path, memoryLimit), childEnd, pixelsHigh, pid);
    ::close(childEnd);
    if (pixelsHigh >= 0) ::close(pixelsHigh);
    if (error != 0) {
        ::close(ours);
        throw std::runtime_error("The PDF engine " + path + " could not be started: " + std::strerror(error));
    }
    auto channel = std::make_unique<MessageChannel>(ours, ours);
    return std::unique_ptr<EngineProcess>(
        new EngineProcess(std::move(channel), std::move(*pixels), pid, {}, {}));
}

bool EngineProcess::hasEnded() {
    // waitpid with WNOHANG returns the pid once the child has ended and reaps it, after which the
    // number may be reused; -1 also counts as ended. The result is remembered, so later calls ask
    // no more.
    if (!waitedFor_) waitedFor_ = waitpid(static_cast<pid_t>(processId_), nullptr, WNOHANG) != 0;
    return waitedFor_;
}

void EngineProcess::endEngine(int64_t processId, NativeHandle, NativeHandle) {
    const auto pid = static_cast<pid_t>(processId);
    // SIGKILL cannot be caught; the loop retries only when a signal interrupts the wait, so the
    // engine is reaped and leaves no zombie.
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

EngineProcess::~EngineProcess() {
    // The channel closes before the engine is killed.
    channel_.reset();
    // Once waited for (or handed over), the number may already name another
    // process.
    if (waitedFor_) return;
    endEngine(processId_, process_, job_);
}

#endif

}  // namespace quillet
