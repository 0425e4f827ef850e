/*
 * Loads a file whole into a FileBytes for the reader and the PDF engine. On POSIX systems a
 * non-empty regular file is mapped read-only, and the mapping with its still-open descriptor is
 * handed over under a shared owner. Pipes, devices, empty files, failed mappings and Windows fall
 * back to copying the stream into a string. A failure to open becomes a UserMessageError worded by
 * fileProblem.
 */
#include "cli/file_reader.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "cli/file_problem.h"
#include "errors/user_message_error.h"
#include "pdf/read/parse_pdf.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillet {

namespace {

[[noreturn]] void unreadable(const std::string& path, int errorNumber) {
    throw UserMessageError(ErrorKind::fileAccess, fileProblem(errorNumber, path));
}

FileBytes readIntoMemory(const std::string& path) {
    // Cleared first so that a failed open which sets no errno reports 0, which fileProblem words
    // as the general reason rather than a stale one.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) unreadable(path, errno);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) unreadable(path, EIO);
    return FileBytes(std::move(bytes));
}

#ifndef _WIN32
// Owns one mapping and its descriptor; it cannot be copied, so they are unmapped and closed once,
// when the last shared owner goes.
class MappedFile {
public:
    MappedFile(void* address, size_t size, int descriptor)
        : address_(address), size_(size), descriptor_(descriptor) {}
    ~MappedFile() {
        munmap(address_, size_);
        close(descriptor_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    std::string_view view() const { return {static_cast<const char*>(address_), size_}; }
    int descriptor() const { return descriptor_; }

private:
    void* address_;
    size_t size_;
    int descriptor_;
};
#endif

}  // namespace

FileBytes readWholeFile(const std::string& path) {
#ifndef _WIN32
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) unreadable(path, errno);
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        std::error_code ignored;
        // A folder opens on POSIX but is not a regular file; it is refused by name instead of
        // being read as a stream.
        if (std::filesystem::is_directory(path, ignored)) unreadable(path, EISDIR);
        return readIntoMemory(path);  // a pipe or device: read it through
    }
    const auto size = static_cast<size_t>(status.st_size);
    // An empty file gets an empty buffer, since mmap refuses a length of zero.
    if (size == 0) {
        close(descriptor);
        return FileBytes(std::string());
    }
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address == MAP_FAILED) {
        close(descriptor);
        return readIntoMemory(path);
    }
    // The descriptor stays open with the mapping, so that the PDF engine's
    // process maps the same file rather than a copy of it.
    auto mapped = std::make_shared<const MappedFile>(address, size, descriptor);
    return FileBytes(mapped->view(), mapped, mapped->descriptor());
#else
    return readIntoMemory(path);
#endif
}

FileBytes readPdfFile(const std::string& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    // When the size cannot be found (a missing file, say), the check is skipped so that
    // readWholeFile reports the actual reason.
    if (!error && size > kMaxPdfFileSize)
        throw UserMessageError(ErrorKind::beyondLimits, "This PDF is larger than 200 MB.");
    return readWholeFile(path);
}

}  // namespace quillet
