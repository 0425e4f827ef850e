#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "fonts/big_endian_reader.h"

namespace quillet {

// Where one table lies in the font file, copied from the directory as it
// stands: neither value is checked against the file size here.
struct TableEntry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

// Tag ("head", "OS/2", "cvt ") to entry; ordered so that iteration is stable.
using TableDirectory = std::map<std::string, TableEntry, std::less<>>;

// Reads the table directory at the start of a font file. A record that does
// not fit in the file raises OutOfBoundsRead; a repeated tag keeps its last
// record.
TableDirectory readTableDirectory(const BigEndianReader& file);

}  // namespace quillet
