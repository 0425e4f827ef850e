// quillet_engine: PDFium in a process of its own. The application starts it
// on its first PDFium operation (see engine_client.h) and talks to it over a
// channel it hands over on the command line; page pixels come back through
// shared memory. Whatever a hostile file does to PDFium here, the
// application only sees an engine that stopped or took too long.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_process.h"
#include "engine/engine_server.h"
#include "engine/sanitized_build.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using namespace quillet;

constexpr int kExitBadArguments = 2;

struct Arguments {
    std::string channel;
    std::string pixels;
    uint64_t memoryLimit = 0;
};

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments arguments;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string_view name = argv[index];
        const std::string value = argv[index + 1];
        if (name == kChannelArgument)
            arguments.channel = value;
        else if (name == kPixelsArgument)
            arguments.pixels = value;
        else if (name == kMemoryLimitArgument)
            arguments.memoryLimit = std::stoull(value);
        else
            return std::nullopt;
    }
    if (arguments.channel.empty() || arguments.pixels.empty()) return std::nullopt;
    return arguments;
}

#ifdef _WIN32

// The job object the application put us in holds the memory limit.
void limitThisProcess(uint64_t) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

std::unique_ptr<MessageChannel> openChannel(const std::string& handles) {
    const size_t comma = handles.find(',');
    if (comma == std::string::npos) return nullptr;
    auto handle = [](const std::string& text) {
        return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::stoull(text)));
    };
    return std::make_unique<MessageChannel>(handle(handles.substr(0, comma)),
                                            handle(handles.substr(comma + 1)));
}

#else

void limitThisProcess(uint64_t memoryLimit) {
    // Ends with the application, however the application ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) _exit(0);
    // A crash on a hostile file is expected here: no core file for it.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // No limit of processor time here: the system's counts the engine's whole
    // life, over many operations; the application counts each operation's
    // (see engine_client.h) and ends the engine past it.
    // AddressSanitizer maps terabytes of shadow memory up front; a sanitized
    // engine runs under its time limits only.
    if (memoryLimit > 0 && !kSanitizedBuild) {
        rlimit addressSpace{memoryLimit, memoryLimit};
        setrlimit(RLIMIT_AS, &addressSpace);
    }
    signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<MessageChannel> openChannel(const std::string& descriptor) {
    const int fd = std::stoi(descriptor);
    return std::make_unique<MessageChannel>(fd, fd);
}

#endif

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> arguments;
    try {
        arguments = parse(argc, argv);
    } catch (const std::exception&) {
    }
    if (!arguments) return kExitBadArguments;
    limitThisProcess(arguments->memoryLimit);
    std::optional<SharedPixels> pixels = SharedPixels::attach(arguments->pixels);
    std::unique_ptr<MessageChannel> channel;
    try {
        channel = openChannel(arguments->channel);
    } catch (const std::exception&) {
    }
    if (!pixels || !channel) return kExitBadArguments;
    EngineServer(*channel, *pixels).run();
    // PDFium's documents are not closed one by one: the system takes the
    // whole process back at once.
#ifdef _WIN32
    ExitProcess(0);
#else
    _exit(0);
#endif
}
