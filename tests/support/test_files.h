/*
 * Small POSIX helpers for tests that drive real files and outside programs. runCommand runs a
 * shell command and collects its output and exit code. readFile and writeFile move whole files as
 * bytes. TemporaryFolder owns a scratch folder for its lifetime, and passesQpdfCheck builds on
 * runCommand to judge a PDF.
 */
#pragma once

// Helpers for tests that work with real files and outside programs.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

struct CommandResult {
    int exitCode = -1;   // -1 when it did not run or did not exit normally
    std::string output;  // standard output, and standard error unless left out
};

inline CommandResult runCommand(const std::string& command, bool withErrors = true) {
    CommandResult result;
    // The shell redirect either merges standard error into the captured output or discards it.
    FILE* pipe = popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    int status = pclose(pipe);
    // A command killed by a signal gets -1, not a status code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A fresh folder for one test, removed with the object.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        // Clearing first removes anything left under the same name and process id by an earlier
        // run.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    // Copying is refused so that only one object removes the folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// qpdf --check passes without errors or warnings.
inline ::testing::AssertionResult passesQpdfCheck(const std::filesystem::path& file) {
    CommandResult result = runCommand("qpdf --check " + quoted(file));
    // All three must hold: exit code 0, no WARNING anywhere in the output, and qpdf's success
    // sentence.
    if (result.exitCode == 0 && result.output.find("WARNING") == std::string::npos &&
        result.output.find("No syntax or stream encoding errors found") != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "qpdf --check " << file << " exited " << result.exitCode << ":\n"
                                         << result.output;
}

}  // namespace testing_support
