/*
 * Big-endian reads over a span of font bytes, each checked against the span, plus offset
 * arithmetic checked for overflow. Every failure throws OutOfBoundsRead, so callers can add
 * offsets taken from the file and read at them without testing each result first.
 */
#include "fonts/big_endian_reader.h"

#include <limits>

namespace quillet {

std::size_t checkedAdd(std::size_t a, std::size_t b) {
    // Compares a with max minus b instead of forming a + b, which could wrap: with a = max and b =
    // 1 the sum would be 0.
    if (a > std::numeric_limits<std::size_t>::max() - b) throw OutOfBoundsRead();
    return a + b;
}

std::size_t checkedMultiply(std::size_t a, std::size_t b) {
    if (b != 0 && a > std::numeric_limits<std::size_t>::max() / b) throw OutOfBoundsRead();
    return a * b;
}

std::span<const std::uint8_t> BigEndianReader::bytesAt(std::size_t offset, std::size_t length) const {
    if (offset > bytes_.size() || length > bytes_.size() - offset) throw OutOfBoundsRead();
    return bytes_.subspan(offset, length);
}

std::uint16_t BigEndianReader::uint16At(std::size_t offset) const {
    const auto b = bytesAt(offset, 2);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::int16_t BigEndianReader::int16At(std::size_t offset) const {
    // Two's complement by definition in C++20, so the cast keeps the bit pattern.
    return static_cast<std::int16_t>(uint16At(offset));
}

std::uint32_t BigEndianReader::uint32At(std::size_t offset) const {
    const auto b = bytesAt(offset, 4);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

}  // namespace quillet
