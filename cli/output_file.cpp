#include "cli/output_file.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "errors/user_message_error.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quillet {

namespace {

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    std::random_device random;
    const auto suffix = std::to_string(random()) + std::to_string(random());
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".part");
}

// An output file that is removed unless it was completed and moved into place.
class TemporaryOutput {
public:
    explicit TemporaryOutput(const std::string& target)
        : target_(std::filesystem::absolute(target)), path_(temporarySibling(target_)) {
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_) fail();
    }
    ~TemporaryOutput() {
        if (file_) std::fclose(file_);
        if (!done_) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    void write(std::string_view bytes) {
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
    }

    // Copies the first `count` bytes of the source file, inside the kernel where possible.
    void copyFrom(const std::string& sourcePath, std::string_view fallback) {
#ifdef __linux__
        if (std::fflush(file_) != 0) fail();
        int source = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
        if (source >= 0) {
            loff_t from = 0;
            size_t left = fallback.size();
            while (left > 0) {
                ssize_t copied = ::copy_file_range(source, &from, fileno(file_), nullptr, left, 0);
                if (copied <= 0) break;
                left -= static_cast<size_t>(copied);
            }
            ::close(source);
            if (left == 0) {
                std::fseek(file_, 0, SEEK_END);
                return;
            }
            // Start over the plain way from where the kernel stopped.
            if (std::fseek(file_, static_cast<long>(fallback.size() - left), SEEK_SET) != 0) fail();
            write(fallback.substr(fallback.size() - left));
            return;
        }
#else
        (void)sourcePath;
#endif
        write(fallback);
    }

    void commit() {
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        std::error_code error;
        if (closed) std::filesystem::rename(path_, target_, error);
        if (!closed || error) fail();
        done_ = true;
    }

private:
    [[noreturn]] void fail() { throw UserMessageError("The signed copy could not be written."); }

    std::filesystem::path target_, path_;
    std::FILE* file_ = nullptr;
    bool done_ = false;
};

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    TemporaryOutput output(path);
    output.write(bytes);
    output.commit();
}

void writeCopyAtomically(const std::string& path, const std::string& sourcePath, std::string_view kept,
                         std::string_view appended) {
    TemporaryOutput output(path);
    output.copyFrom(sourcePath, kept);
    output.write(appended);
    output.commit();
}

}  // namespace quillet
