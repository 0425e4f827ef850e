/*
 * Writes a file through a temporary sibling that is renamed over the target on commit. The
 * constructor opens the sibling, write and copyFrom append to it, finish flushes and closes it,
 * and commit renames it. Until commit succeeds, the destructor deletes the sibling, so an
 * exception leaves the target untouched. Each error names the target, never the temporary file.
 */
#include "cli/output_file.h"

#include <cerrno>
#include <random>

#include "cli/file_problem.h"
#include "errors/user_message_error.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quillet {

namespace {

// Same folder as the target, so the rename stays on one filesystem: /tmp/out.pdf becomes
// /tmp/.out.pdf.<digits><digits>.part.
std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    std::random_device random;
    const auto suffix = std::to_string(random()) + std::to_string(random());
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".part");
}

}  // namespace

OutputFile::OutputFile(const std::string& target, std::string what)
    : what_(std::move(what)), target_(std::filesystem::absolute(target)), path_(temporarySibling(target_)) {
    std::error_code ignored;
    // Refused before anything is created, with "... could not be written. This is a folder, not a
    // file: PATH".
    if (std::filesystem::is_directory(target_, ignored)) fail(EISDIR);
    errno = 0;
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) fail(errno);
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
    if (!done_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

void OutputFile::fail(int errorNumber) const {
    throw UserMessageError(ErrorKind::fileAccess,
                           what_ + " could not be written. " + fileProblem(errorNumber, target_.string()));
}

void OutputFile::write(std::string_view bytes) {
    if (!file_) fail(EBADF);
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void OutputFile::copyFrom(int sourceDescriptor, std::string_view kept) {
#ifdef __linux__
    if (sourceDescriptor >= 0) {
        // Flushed first so that bytes buffered by write land before the copied ones.
        if (!file_ || std::fflush(file_) != 0) fail(errno);
        // Reads at explicit offsets: the descriptor's own position, which the
        // engine's process may share, is left alone.
        loff_t from = 0;
        size_t left = kept.size();
        int lastError = 0;
        while (left > 0) {
            ssize_t copied = ::copy_file_range(sourceDescriptor, &from, fileno(file_), nullptr, left, 0);
            if (copied <= 0) {
                lastError = copied < 0 ? errno : 0;
                break;
            }
            left -= static_cast<size_t>(copied);
        }
        // A full disk is final; anything else is tried again the plain way.
        if (lastError == ENOSPC || lastError == EDQUOT) fail(lastError);
        if (left == 0) {
            if (std::fseek(file_, 0, SEEK_END) != 0) fail(errno);
            return;
        }
        // Resumes where the kernel stopped: with 1000 bytes kept and 600 copied, the file is set
        // at 600 and the last 400 bytes of kept are written from memory.
        if (std::fseek(file_, static_cast<long>(kept.size() - left), SEEK_SET) != 0) fail(errno);
        write(kept.substr(kept.size() - left));
        return;
    }
#else
    (void)sourceDescriptor;
#endif
    write(kept);
}

void OutputFile::finish() {
    if (!file_) return;
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    // Saved before fclose, which may change errno.
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed) fail(flushError);
    if (!closed) fail(errno);
}

void OutputFile::commit() {
    finish();
    std::error_code error;
    std::filesystem::rename(path_, target_, error);
    if (error) fail(error.value());
    // Set only after the rename works, so a failed rename still removes the temporary file.
    done_ = true;
}

void writeFileAtomically(const std::string& path, std::string_view bytes, std::string what) {
    OutputFile output(path, std::move(what));
    output.write(bytes);
    output.commit();
}

}  // namespace quillet
