/*
 * Manages one fixed-size shared memory block that carries drawn pixels between the application and
 * the engine. A header holding a cancel flag sits at the start, and the pixels begin at
 * kSharedPixelsOffset. One side calls create, the other reaches the same block through attach by
 * the handed-over name or through adopt with a handle, and both then write or read through pixels
 * and the flag. On Windows the block is a named paging-file section. Elsewhere it is a memfd whose
 * descriptor number serves as the name, and only there do mapAhead and releasePages do work.
 */
#include "engine/shared_pixels.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/engine_protocol.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#endif

namespace quillet {

namespace {

// The flag lives in the shared header, so both processes see the same word through this atomic
// view.
std::atomic_ref<uint32_t> cancelFlag(uint8_t* memory) {
    return std::atomic_ref<uint32_t>(reinterpret_cast<SharedPixelsHeader*>(memory)->cancel);
}

}  // namespace

// handle_ is copied rather than cleared, but unmap only acts while memory_ is set, so the
// moved-from object never closes the handle.
SharedPixels::SharedPixels(SharedPixels&& other) noexcept
    : handle_(other.handle_), memory_(std::exchange(other.memory_, nullptr)), name_(std::move(other.name_)) {}

SharedPixels& SharedPixels::operator=(SharedPixels&& other) noexcept {
    if (this != &other) {
        unmap();
        handle_ = other.handle_;
        memory_ = std::exchange(other.memory_, nullptr);
        name_ = std::move(other.name_);
    }
    return *this;
}

SharedPixels::~SharedPixels() {
    unmap();
}

// Clearing handle_ first makes unmap drop the mapping while leaving the handle open for the
// caller, who now owns it.
NativeHandle SharedPixels::release() {
    const NativeHandle handle = handle_;
    handle_ = kNoHandle;
    unmap();
    return handle;
}

// The writable area runs from the end of the header to the end of the block.
std::span<uint8_t> SharedPixels::pixels() const {
    return {memory_ + kSharedPixelsOffset, kSharedPixelsBytes - kSharedPixelsOffset};
}

void SharedPixels::setCancel(bool cancel) {
    // Relaxed order suffices because only the flag's own value is read, with no other data
    // published through it.
    cancelFlag(memory_).store(cancel ? 1u : 0u, std::memory_order_relaxed);
}

bool SharedPixels::cancelRequested() const {
    return cancelFlag(memory_).load(std::memory_order_relaxed) != 0;
}

#ifdef _WIN32

std::optional<SharedPixels> SharedPixels::create() {
    static std::atomic<unsigned> made = 0;
    // The process id and a per-process counter give each created section a distinct name, for
    // example QuilletEnginePixels-1234-0 and then -1.
    const std::string name = "Local\\QuilletEnginePixels-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(made.fetch_add(1));
    const auto size = static_cast<unsigned long long>(kSharedPixelsBytes);
    // Backed by the paging file; pages take memory only once drawn into.
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(size >> 32),
                           static_cast<DWORD>(size), name.c_str());
    if (!mapping) return std::nullopt;
    void* memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kSharedPixelsBytes);
    if (!memory) {
        CloseHandle(mapping);
        return std::nullopt;
    }
    return SharedPixels(mapping, memory, name);
}

std::optional<SharedPixels> SharedPixels::attach(const std::string& handedOver) {
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, handedOver.c_str());
    if (!mapping) return std::nullopt;
    void* memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kSharedPixelsBytes);
    if (!memory) {
        CloseHandle(mapping);
        return std::nullopt;
    }
    return SharedPixels(mapping, memory, handedOver);
}

// Takes ownership of handle: it is closed here on failure, and by unmap otherwise.
std::optional<SharedPixels> SharedPixels::adopt(NativeHandle handle, std::string name) {
    void* memory = MapViewOfFile(handle, FILE_MAP_ALL_ACCESS, 0, 0, kSharedPixelsBytes);
    if (!memory) {
        CloseHandle(handle);
        return std::nullopt;
    }
    return SharedPixels(handle, memory, std::move(name));
}

void SharedPixels::unmap() {
    if (!memory_) return;
    UnmapViewOfFile(memory_);
    if (handle_ != kNoHandle) CloseHandle(handle_);
    memory_ = nullptr;
}

// Pages of a section backed by the paging file stay with it while it is
// mapped; the system may page them out, nothing more is asked here.
void SharedPixels::releasePages(size_t) {}

void SharedPixels::mapAhead(size_t, bool) {}

#else

std::optional<SharedPixels> SharedPixels::create() {
    const int fd = memfd_create("quillet-engine-pixels", MFD_CLOEXEC);
    if (fd < 0) return std::nullopt;
    void* memory = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(kSharedPixelsBytes)) == 0)
        memory = mmap(nullptr, kSharedPixelsBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        ::close(fd);
        return std::nullopt;
    }
    // The descriptor's decimal number is the name handed to the other side, which attach parses
    // back.
    return SharedPixels(fd, memory, std::to_string(fd));
}

std::optional<SharedPixels> SharedPixels::attach(const std::string& handedOver) {
    int fd = -1;
    auto [end, error] = std::from_chars(handedOver.data(), handedOver.data() + handedOver.size(), fd);
    // The whole string must be a non-negative decimal number; for example, "12x" or "-3" yields
    // nothing.
    if (error != std::errc() || end != handedOver.data() + handedOver.size() || fd < 0) return std::nullopt;
    void* memory = mmap(nullptr, kSharedPixelsBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) return std::nullopt;
    return SharedPixels(fd, memory, handedOver);
}

std::optional<SharedPixels> SharedPixels::adopt(NativeHandle handle, std::string name) {
    void* memory = mmap(nullptr, kSharedPixelsBytes, PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0);
    if (memory == MAP_FAILED) {
        ::close(handle);
        return std::nullopt;
    }
    return SharedPixels(handle, memory, std::move(name));
}

void SharedPixels::unmap() {
    if (!memory_) return;
    munmap(memory_, kSharedPixelsBytes);
    if (handle_ != kNoHandle) ::close(handle_);
    memory_ = nullptr;
}

void SharedPixels::mapAhead(size_t used, bool forWriting) {
    // Linux 5.14 and later; an older system faults the pages in one by one.
    constexpr int kPopulateRead = 22;   // MADV_POPULATE_READ
    constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
    if (!memory_ || used == 0) return;
    // From the mapping's start, which is page-aligned as madvise wants.
    const size_t length = kSharedPixelsOffset + std::min(used, pixels().size());
    madvise(memory_, length, forWriting ? kPopulateWrite : kPopulateRead);
}

void SharedPixels::releasePages(size_t used) {
    // Punches the drawing out of the memory file, so that a large drawing
    // does not stay resident between drawings.
    fallocate(handle_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(kSharedPixelsOffset),
              static_cast<off_t>(used));
}

#endif

}  // namespace quillet
