#include "pdf/read/der_reader.h"

namespace quillet {

namespace {

constexpr uint8_t kLongForm = 0x80;
constexpr uint8_t kHighTagNumber = 0x1F;
constexpr size_t kMaxLengthBytes = 4;

}  // namespace

std::optional<DerElement> DerReader::next() {
    if (rest_.size() < 2) return std::nullopt;
    const auto tag = static_cast<uint8_t>(rest_[0]);
    if ((tag & kHighTagNumber) == kHighTagNumber) return std::nullopt;
    const auto first = static_cast<uint8_t>(rest_[1]);
    size_t header = 2;
    size_t length = first;
    if (first & kLongForm) {
        const size_t count = first & ~kLongForm;
        if (count == 0 || count > kMaxLengthBytes || rest_.size() < 2 + count) return std::nullopt;
        length = 0;
        for (size_t i = 0; i < count; ++i) length = (length << 8) | static_cast<uint8_t>(rest_[2 + i]);
        header += count;
    }
    if (length > kMaxDerLength || length > rest_.size() - header) {
        rest_ = {};
        return std::nullopt;
    }
    DerElement element{tag, rest_.substr(header, length), rest_.substr(0, header + length)};
    rest_.remove_prefix(header + length);
    return element;
}

std::optional<DerElement> DerReader::next(uint8_t tag) {
    std::optional<DerElement> element = next();
    if (!element || element->tag != tag) return std::nullopt;
    return element;
}

}  // namespace quillet
