#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "pdf/read/file_bytes.h"

namespace quillet {

// A file's bytes in memory that another process can map: the application
// copies a document into it once, and the engine reads it where it lies,
// instead of both copying it through the channel. Linux only.
class SharedFile {
public:
    // A copy of the bytes in memory of its own; nothing when the system
    // refuses (the caller then sends the bytes through the channel).
    static std::optional<SharedFile> of(std::string_view bytes);
    // The bytes of a descriptor received from the application, mapped
    // read-only and kept mapped for as long as the returned bytes live.
    // Takes the descriptor; nothing when it cannot be mapped at that size.
    static std::optional<FileBytes> map(int descriptor, size_t size);

    SharedFile(SharedFile&& other) noexcept;
    SharedFile& operator=(SharedFile&&) = delete;
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;
    ~SharedFile();

    int descriptor() const { return descriptor_; }

private:
    explicit SharedFile(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace quillet
