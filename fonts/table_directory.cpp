/*
 * Reads a font's table directory into a map from tag to entry. The table count comes from the
 * offset table, then each 16-byte record gives its tag, offset and length. Checksums are not read.
 */
#include "fonts/table_directory.h"

#include <cstddef>

namespace quillet {

namespace {

using namespace table_directory;

std::string readTag(const BigEndianReader& file, std::size_t offset) {
    const auto bytes = file.bytesAt(offset, kTagLength);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TableDirectory readTableDirectory(const BigEndianReader& file, std::size_t at) {
    const std::uint16_t numTables = file.uint16At(checkedAdd(at, kNumTablesOffset));
    TableDirectory tables;
    for (std::size_t i = 0; i < numTables; ++i) {
        // Record i starts 12 + 16 × i bytes past `at`. With `at` 0, the third record starts at
        // byte 44.
        const std::size_t record = checkedAdd(at, kFirstRecordOffset + kRecordSize * i);
        const TableEntry entry{file.uint32At(record + kRecordTableOffset),
                               file.uint32At(record + kRecordTableLength)};
        tables.insert_or_assign(readTag(file, record), entry);
    }
    return tables;
}

}  // namespace quillet
