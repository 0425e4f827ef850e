/*
 * Assembles a TrueType file from tagged table data. checkTables validates the tags and head and
 * computes the final size. writeFontFile then writes the offset table and reserves the directory,
 * and appends each padded table while filling in its record. Last it patches head's
 * checkSumAdjustment, once the whole file is in place. fontChecksum serves both the per-table sums
 * and the whole-file sum.
 */
#include "fonts/font_file_writer.h"

#include <algorithm>
#include <stdexcept>

#include "fonts/big_endian_writer.h"
#include "fonts/table_directory.h"

namespace quillet {

namespace {

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
using namespace table_directory;
constexpr std::size_t kWordSize = 4;
// Directory offsets and lengths are uint32.
constexpr std::uint64_t kMaxFontFileBytes = 0xFFFFFFFFu;

constexpr std::size_t kHeadCheckSumAdjustment = 8;
constexpr std::uint32_t kWholeFileChecksum = 0xB1B0AFBA;

std::uint64_t paddedSize(std::size_t size) {
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    return (std::uint64_t{size} + kWordSize - 1) / kWordSize * kWordSize;
}

// Returns the size of the file the tables make.
std::size_t checkTables(const FontTables& tables) {
    for (const auto& [tag, data] : tables)
        if (tag.size() != kTagLength)
            throw std::invalid_argument("a font table tag must have four characters");
    const auto head = tables.find("head");
    if (head == tables.end() || head->second.size() < kHeadCheckSumAdjustment + kWordSize)
        throw std::invalid_argument("a font file needs a complete 'head' table");
    // The sum is kept in 64 bits so it is tested against 4 GB before any narrowing.
    std::uint64_t total = kFirstRecordOffset + kRecordSize * tables.size();
    for (const auto& table : tables) total += paddedSize(table.second.size());
    if (total > kMaxFontFileBytes) throw std::length_error("the font file would exceed 4 GB");
    return static_cast<std::size_t>(total);
}

// searchRange, entrySelector and rangeShift let a reader binary-search the
// directory; they derive from the largest power of two not above the count.
void appendOffsetTable(std::vector<std::uint8_t>& out, std::size_t numTables) {
    std::uint16_t entrySelector = 0;
    while ((std::size_t{2} << entrySelector) <= numTables) ++entrySelector;
    const auto searchRange = static_cast<std::uint16_t>(kRecordSize << entrySelector);
    appendUint32(out, kTrueTypeVersion);
    appendUint16(out, static_cast<std::uint16_t>(numTables));
    appendUint16(out, searchRange);
    appendUint16(out, entrySelector);
    appendUint16(out, static_cast<std::uint16_t>(kRecordSize * numTables - searchRange));
}

}  // namespace

std::uint32_t fontChecksum(std::span<const std::uint8_t> data) {
    std::uint32_t sum = 0;
    for (std::size_t word = 0; word < data.size(); word += kWordSize) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < kWordSize; ++i)
            value = (value << 8) | (word + i < data.size() ? data[word + i] : 0u);
        sum += value;
    }
    return sum;
}

std::vector<std::uint8_t> writeFontFile(const FontTables& tables) {
    std::vector<std::uint8_t> out;
    out.reserve(checkTables(tables));
    appendOffsetTable(out, tables.size());
    const std::size_t directory = out.size();
    // The directory is reserved as zeros and filled record by record, as each table's offset is
    // known only once it is appended.
    out.resize(directory + kRecordSize * tables.size());

    std::size_t record = directory;
    std::size_t headOffset = 0;
    for (const auto& [tag, data] : tables) {
        const std::size_t offset = out.size();
        out.insert(out.end(), data.begin(), data.end());
        out.resize(paddedSize(out.size()), 0);
        if (tag == "head") {
            headOffset = offset;
            // Zeroing the adjustment before taking head's checksum makes that checksum independent
            // of what head held.
            storeUint32(out, offset + kHeadCheckSumAdjustment, 0);
        }
        std::copy(tag.begin(), tag.end(), out.begin() + static_cast<std::ptrdiff_t>(record));
        storeUint32(out, record + kRecordChecksum, fontChecksum(std::span(out).subspan(offset, data.size())));
        storeUint32(out, record + kRecordTableOffset, static_cast<std::uint32_t>(offset));
        storeUint32(out, record + kRecordTableLength, static_cast<std::uint32_t>(data.size()));
        record += kRecordSize;
    }
    // Adding this value to a file that summed with the adjustment at 0 brings the whole sum to
    // 0xB1B0AFBA modulo 2^32.
    storeUint32(out, headOffset + kHeadCheckSumAdjustment, kWholeFileChecksum - fontChecksum(out));
    return out;
}

}  // namespace quillet
