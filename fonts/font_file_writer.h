#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace quillet {

// Tag to table data, the tags four characters each. A std::map orders them by
// character code, which is the order the table directory needs.
using FontTables = std::map<std::string, std::span<const std::uint8_t>>;

// The sum of the data as big-endian uint32 words, the last word padded with
// zero bytes, wrapping at 2^32.
std::uint32_t fontChecksum(std::span<const std::uint8_t> data);

// Lays the tables out as a TrueType file: the offset table, the directory in
// tag order with each table's checksum, then the data, each table padded to a
// multiple of 4. 'head' must be among them, at least 12 bytes long; its
// checkSumAdjustment is set so that the whole file sums to 0xB1B0AFBA, while
// its directory checksum is taken with the adjustment at 0, whatever it held.
std::vector<std::uint8_t> writeFontFile(const FontTables& tables);

}  // namespace quillet
