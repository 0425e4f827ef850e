/*
 * Reads one DER or BER element at a time by moving a view over the unread bytes. next parses the
 * tag and length, slices the content and the whole encoding, and advances past them. For a
 * constructed element of indefinite length, indefiniteLength reads the children with a deeper
 * reader until the two zero bytes.
 */
#include "pdf/read/der_reader.h"

namespace quillet {

namespace {

constexpr uint8_t kLongForm = 0x80;
constexpr uint8_t kHighTagNumber = 0x1F;
constexpr size_t kMaxLengthBytes = 4;
constexpr uint8_t kConstructed = 0x20;
constexpr size_t kEndOfContents = 2;

}  // namespace

std::optional<DerElement> DerReader::next() {
    if (rest_.size() < 2) return std::nullopt;
    const auto tag = static_cast<uint8_t>(rest_[0]);
    // High tag numbers are not read. Nothing is consumed, so every later call stops here too.
    if ((tag & kHighTagNumber) == kHighTagNumber) return std::nullopt;
    const auto first = static_cast<uint8_t>(rest_[1]);
    size_t header = 2;
    size_t length = first;
    if (first == kLongForm) {
        std::optional<size_t> inner =
            (tag & kConstructed) ? indefiniteLength(rest_.substr(header)) : std::nullopt;
        if (!inner) {
            rest_ = {};
            return std::nullopt;
        }
        DerElement element{tag, rest_.substr(header, *inner),
                           rest_.substr(0, header + *inner + kEndOfContents)};
        // Both the whole encoding and the advance include the two closing zero bytes.
        rest_.remove_prefix(header + *inner + kEndOfContents);
        return element;
    }
    if (first & kLongForm) {
        // For example, 82 01 00 gives two length bytes, a length of 256 and a header of 4.
        const size_t count = first & ~kLongForm;
        if (count == 0 || count > kMaxLengthBytes || rest_.size() < 2 + count) return std::nullopt;
        length = 0;
        for (size_t i = 0; i < count; ++i) length = (length << 8) | static_cast<uint8_t>(rest_[2 + i]);
        header += count;
    }
    if (length > kMaxDerLength || length > rest_.size() - header) {
        // A length past the bytes empties the reader, so all later calls return nothing.
        rest_ = {};
        return std::nullopt;
    }
    DerElement element{tag, rest_.substr(header, length), rest_.substr(0, header + length)};
    rest_.remove_prefix(header + length);
    return element;
}

std::optional<size_t> DerReader::indefiniteLength(std::string_view rest) const {
    if (depth_ >= kMaxDerDepth) return std::nullopt;
    DerReader inner(rest, depth_ + 1);
    for (;;) {
        // Zeros are looked for only between children, so zeros inside a child never end the scan.
        // For content 02 01 05 00 00, the integer is read, then the zeros, giving 3.
        if (inner.rest_.size() >= kEndOfContents && inner.rest_[0] == 0 && inner.rest_[1] == 0)
            return rest.size() - inner.rest_.size();
        if (!inner.next()) return std::nullopt;
    }
}

std::optional<DerElement> DerReader::next(uint8_t tag) {
    std::optional<DerElement> element = next();
    if (!element || element->tag != tag) return std::nullopt;
    return element;
}

}  // namespace quillet
