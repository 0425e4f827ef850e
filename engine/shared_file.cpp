/*
 * Holds document bytes in an anonymous memory file. The application calls of to copy the bytes
 * into a new one and pass its descriptor on. On the receiving side, map turns such a descriptor
 * into read-only FileBytes whose shared owner keeps the mapping alive.
 */
#include "engine/shared_file.h"

#ifndef _WIN32
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quillet {

std::optional<SharedFile> SharedFile::of(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const int descriptor = memfd_create("quillet-engine-document", MFD_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    SharedFile file(descriptor);
    // write may take only part of the bytes or be interrupted, so the loop resumes from what is
    // left; on any other failure the file's destructor closes the descriptor.
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return std::nullopt;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return file;
}

std::optional<FileBytes> SharedFile::map(int descriptor, size_t size) {
    if (descriptor < 0) return std::nullopt;
    struct stat facts {};
    // A file shorter than the size asked for is refused, since reading a mapping past the file's
    // end faults.
    if (fstat(descriptor, &facts) != 0 || facts.st_size < 0 || static_cast<size_t>(facts.st_size) < size) {
        close(descriptor);
        return std::nullopt;
    }
    void* memory = size == 0 ? MAP_FAILED : mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // The mapping outlives the descriptor, so map closes it on every path once it has been tried.
    close(descriptor);
    if (memory == MAP_FAILED) return std::nullopt;
    std::shared_ptr<const void> owner(
        memory, [size](const void* mapped) { munmap(const_cast<void*>(mapped), size); });
    return FileBytes(std::string_view(static_cast<const char*>(memory), size), std::move(owner));
}

// The source is left at -1, so its destructor closes nothing.
SharedFile::SharedFile(SharedFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

SharedFile::~SharedFile() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace quillet
#endif
