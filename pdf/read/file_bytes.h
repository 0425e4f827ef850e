#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillet {

// The bytes of one whole file, held once and never changed: either owned
// here, or memory that another owner keeps alive (a mapped file, say).
class FileBytes {
public:
    // Implicit, so that a std::string can be handed over wherever file bytes go.
    FileBytes(std::string bytes) {  // NOLINT(google-explicit-constructor)
        auto owned = std::make_shared<const std::string>(std::move(bytes));
        view_ = *owned;
        owner_ = std::move(owned);
    }
    FileBytes(const char* text) : FileBytes(std::string(text)) {}  // NOLINT(google-explicit-constructor)
    FileBytes(std::string_view view, std::shared_ptr<const void> owner)
        : view_(view), owner_(std::move(owner)) {}
    // Bytes that are the whole of an open file, mapped: `descriptor` stays
    // open for as long as `owner` lives, so that another process can map
    // the same file instead of receiving a copy.
    FileBytes(std::string_view view, std::shared_ptr<const void> owner, int descriptor)
        : view_(view), owner_(std::move(owner)), descriptor_(descriptor) {}

    std::string_view view() const { return view_; }
    size_t size() const { return view_.size(); }
    // The open file these bytes are the whole of, or -1.
    int descriptor() const { return descriptor_; }

private:
    std::string_view view_;
    std::shared_ptr<const void> owner_;
    int descriptor_ = -1;
};

}  // namespace quillet
