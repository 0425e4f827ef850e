#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace quillet {

// Raised when an offset taken from a font points outside its bytes or cannot
// even be computed. It is an internal error: the parser turns it into the
// user's "damaged" message, later queries let it pass as it is.
class OutOfBoundsRead : public std::out_of_range {
public:
    OutOfBoundsRead() : std::out_of_range("read outside the font bytes") {}
};

// Offsets come from the file, so their sums and products must not wrap.
std::size_t checkedAdd(std::size_t a, std::size_t b);
std::size_t checkedMultiply(std::size_t a, std::size_t b);

// Reads the big-endian integers of a font, every read checked against the
// bytes it looks at.
class BigEndianReader {
public:
    explicit BigEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint16_t uint16At(std::size_t offset) const;
    std::int16_t int16At(std::size_t offset) const;
    std::uint32_t uint32At(std::size_t offset) const;
    std::span<const std::uint8_t> bytesAt(std::size_t offset, std::size_t length) const;

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace quillet
