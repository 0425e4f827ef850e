#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillet {

// The writing side of BigEndianReader, for the fonts this program builds.
// store* write over bytes already there; the caller sees to the room.

inline void appendUint16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void appendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    appendUint16(out, static_cast<std::uint16_t>(value >> 16));
    appendUint16(out, static_cast<std::uint16_t>(value));
}

inline void storeUint16(std::vector<std::uint8_t>& out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<std::uint8_t>(value >> 8);
    out[offset + 1] = static_cast<std::uint8_t>(value);
}

inline void storeUint32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
    storeUint16(out, offset, static_cast<std::uint16_t>(value >> 16));
    storeUint16(out, offset + 2, static_cast<std::uint16_t>(value));
}

}  // namespace quillet
