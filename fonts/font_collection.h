#pragma once

#include <cstddef>
#include <cstdint>

#include "fonts/big_endian_reader.h"

namespace quillet {

// A TrueType collection (.ttc) starts with the tag 'ttcf', a version, the
// number of faces and one offset per face to that face's table directory.
// The faces' tables lie anywhere in the file, shared or not, at offsets from
// its start, so a face reads like a single font whose directory is elsewhere.
namespace font_collection {
inline constexpr std::uint32_t kTag = 0x74746366;  // 'ttcf'
inline constexpr std::size_t kNumFontsOffset = 8;
inline constexpr std::size_t kFirstDirectoryOffset = 12;
inline constexpr std::size_t kDirectoryOffsetSize = 4;
// More faces than any real collection holds; beyond it the header is damaged.
inline constexpr std::uint32_t kMaxFaces = 256;
}  // namespace font_collection

// Where the table directory of the face lies: 0 for a single font, whatever
// the index; for a collection, the index's entry. A collection without that
// face, or with an implausible number of faces, raises OutOfBoundsRead.
std::size_t faceDirectoryOffset(const BigEndianReader& file, std::uint32_t faceIndex);

}  // namespace quillet
