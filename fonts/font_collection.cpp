/*
 * Locates one face's table directory, treating a file without the collection tag as a single font
 * whose directory is at offset 0.
 */
#include "fonts/font_collection.h"

namespace quillet {

using namespace font_collection;

std::size_t faceDirectoryOffset(const BigEndianReader& file, std::uint32_t faceIndex) {
    if (file.uint32At(0) != kTag) return 0;
    const std::uint32_t faces = file.uint32At(kNumFontsOffset);
    if (faces > kMaxFaces || faceIndex >= faces) throw OutOfBoundsRead();
    return file.uint32At(kFirstDirectoryOffset + kDirectoryOffsetSize * faceIndex);
}

}  // namespace quillet
