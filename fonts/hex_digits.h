#pragma once

#include <cstdint>
#include <string>

namespace quillet {

// Four lowercase hexadecimal digits, zero-padded: how glyph ids and UTF-16
// units are written into content streams and the ToUnicode CMap.
inline void appendHex4(std::string& out, std::uint16_t value) {
    constexpr char kDigits[] = "0123456789abcdef";
    constexpr int kBitsPerDigit = 4;
    constexpr unsigned kDigitMask = 0xF;
    for (int shift = 3 * kBitsPerDigit; shift >= 0; shift -= kBitsPerDigit)
        out.push_back(kDigits[(value >> shift) & kDigitMask]);
}

}  // namespace quillet
