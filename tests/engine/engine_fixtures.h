#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/pdfium_library.h"

namespace testing_support {

// Whether the build placed PDFium (and the engine beside it) in its data
// folder; when so, the engine is started from there.
inline bool enginePlaced() {
    static const bool placed = [] {
        const std::filesystem::path data = std::filesystem::path(QUILLET_BINARY_DIR) / "data";
        if (!std::filesystem::exists(data / "libpdfium.so") ||
            !std::filesystem::exists(data / "quillet_engine"))
            return false;
        setenv(quillet::kPdfiumPathVariable, (data / "libpdfium.so").c_str(), 0);
        return true;
    }();
    return placed;
}

#define SKIP_WITHOUT_ENGINE()                                                             \
    do {                                                                                  \
        if (!testing_support::enginePlaced())                                             \
            GTEST_SKIP() << "PDFium is not in the build's data folder (fetch_pdfium.sh)"; \
    } while (false)

// Children of this process that have ended and not been waited for.
inline std::vector<pid_t> zombieChildren() {
    std::vector<pid_t> zombies;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces and brackets.
        const size_t close = line.rfind(')');
        if (close == std::string::npos || close + 4 > line.size()) continue;
        char state = line[close + 2];
        pid_t parent = static_cast<pid_t>(std::atoll(line.c_str() + close + 4));
        if (state == 'Z' && parent == getpid())
            zombies.push_back(static_cast<pid_t>(std::atoll(line.c_str())));
    }
    return zombies;
}

// Waits until the process has ended (and is a zombie or gone), a few
// seconds at most.
inline void waitUntilEnded(pid_t pid) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return;
        const size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return;
        usleep(10'000);
    }
}

// Whether a process of that number exists (in any state).
inline bool processExists(pid_t pid) {
    return kill(pid, 0) == 0;
}

// Processes that keep the processors busy for as long as this lives, ended
// and waited for however the test ends.
class BusyProcessors {
public:
    explicit BusyProcessors(unsigned count) {
        // Each also ends by itself once this process is gone, should the test
        // die before it can end them.
        std::string loop = "while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do :; done";
        std::string shell = "sh", option = "-c";
        char* arguments[] = {shell.data(), option.data(), loop.data(), nullptr};
        for (unsigned started = 0; started < count; ++started) {
            pid_t pid = 0;
            if (posix_spawnp(&pid, "sh", nullptr, nullptr, arguments, environ) == 0) children_.push_back(pid);
        }
    }
    ~BusyProcessors() {
        for (pid_t child : children_) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    BusyProcessors(const BusyProcessors&) = delete;
    BusyProcessors& operator=(const BusyProcessors&) = delete;

    size_t running() const { return children_.size(); }

private:
    std::vector<pid_t> children_;
};

// The most memory this process has held, from the system's own count.
inline long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace testing_support
