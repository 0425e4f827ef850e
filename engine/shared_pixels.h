#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/message_channel.h"

namespace quillet {

// The memory the engine draws pages into and the application reads them
// from (layout in engine_protocol.h), mapped by both processes. The
// application makes it once per engine process and hands it to the child.
class SharedPixels {
public:
    // Made by the application; nothing when the system refuses.
    static std::optional<SharedPixels> create();
    // Mapped by the engine from what the application handed it: a file
    // descriptor number on Linux, a mapping's name on Windows.
    static std::optional<SharedPixels> attach(const std::string& handedOver);
    // Maps, in the application, memory made by create() whose handle another
    // owner gave up with release().
    static std::optional<SharedPixels> adopt(NativeHandle handle, std::string name);

    // Unmaps the memory and gives up its handle without closing it.
    NativeHandle release();

    SharedPixels(SharedPixels&& other) noexcept;
    SharedPixels& operator=(SharedPixels&& other) noexcept;
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;
    ~SharedPixels();

    // What the child is told (see attach), and on Linux the descriptor it
    // inherits.
    std::string handOver() const { return name_; }
    NativeHandle handle() const { return handle_; }

    std::span<uint8_t> pixels() const;

    void setCancel(bool cancel);
    bool cancelRequested() const;

    // Maps the first `used` bytes of the pixels in one go, ahead of a
    // drawing into them or a copy out of them: page by page, the faults
    // would cost more than the drawing of a small page.
    void mapAhead(size_t used, bool forWriting);

    // Gives the memory of the last drawing back to the system; the mapping
    // stays.
    void releasePages(size_t used);

private:
    SharedPixels(NativeHandle handle, void* memory, std::string name)
        : handle_(handle), memory_(static_cast<uint8_t*>(memory)), name_(std::move(name)) {}
    void unmap();

    NativeHandle handle_{};
    uint8_t* memory_ = nullptr;
    std::string name_;
};

}  // namespace quillet
