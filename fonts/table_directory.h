#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fonts/big_endian_reader.h"

namespace quillet {

// The layout of a font file's table directory: a 12-byte offset table (the
// table count at byte 4), then one 16-byte record per table: its tag, the
// table's checksum, offset and length.
namespace table_directory {
inline constexpr std::size_t kNumTablesOffset = 4;
inline constexpr std::size_t kFirstRecordOffset = 12;
inline constexpr std::size_t kRecordSize = 16;
inline constexpr std::size_t kTagLength = 4;
inline constexpr std::size_t kRecordChecksum = 4;
inline constexpr std::size_t kRecordTableOffset = 8;
inline constexpr std::size_t kRecordTableLength = 12;
}  // namespace table_directory

// Where one table lies in the font file, copied from the directory as it
// stands: neither value is checked against the file size here.
struct TableEntry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

// Tag ("head", "OS/2", "cvt ") to entry; ordered so that iteration is stable.
using TableDirectory = std::map<std::string, TableEntry, std::less<>>;

// Reads the table directory that starts at `at`: the start of a font file,
// or a face's directory inside a collection. A record that does not fit in
// the file raises OutOfBoundsRead; a repeated tag keeps its last record.
TableDirectory readTableDirectory(const BigEndianReader& file, std::size_t at = 0);

}  // namespace quillet
