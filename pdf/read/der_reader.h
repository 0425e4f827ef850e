#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillet {

// DER tags the certificate readers meet.
constexpr uint8_t kDerInteger = 0x02;
constexpr uint8_t kDerObjectId = 0x06;
constexpr uint8_t kDerSequence = 0x30;
constexpr uint8_t kDerSet = 0x31;
constexpr uint8_t kDerContext0 = 0xA0;
// Lengths above this are refused: no signature container comes near it.
constexpr size_t kMaxDerLength = 16 * 1024 * 1024;

// One element: its tag byte, its content and the whole encoding.
struct DerElement {
    uint8_t tag = 0;
    std::string_view content;
    std::string_view whole;
};

// Constructed elements of indefinite length (BER, as some signers write
// them) nest at most this deep.
constexpr int kMaxDerDepth = 32;

// Reads DER elements one after another from bytes it does not own. Only
// single-byte tags, definite lengths of at most four bytes and, for
// constructed elements, the indefinite length closed by two zero bytes are
// read; anything else, or a length past the bytes, ends the reading.
class DerReader {
public:
    explicit DerReader(std::string_view bytes, int depth = 0) : rest_(bytes), depth_(depth) {}

    // The next element, or nothing at the end or at a fault.
    std::optional<DerElement> next();
    // The next element when it has this tag; nothing otherwise (the
    // element is then still consumed).
    std::optional<DerElement> next(uint8_t tag);
    bool atEnd() const { return rest_.empty(); }

private:
    // The content length of the indefinite-length element whose content
    // starts `rest`, without its closing zeros; nothing when unclosed.
    std::optional<size_t> indefiniteLength(std::string_view rest) const;

    std::string_view rest_;
    int depth_ = 0;
};

}  // namespace quillet
