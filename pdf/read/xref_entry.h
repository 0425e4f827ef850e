#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

struct XrefEntry {
    // File offset of the object header; -1 for a free entry; 0 inside an object stream.
    int64_t offset = -1;
    int64_t generation = 0;
    int64_t indexInStream = 0;
    std::optional<int64_t> streamNumber;

    bool isFree() const { return !streamNumber && offset < 0; }
};

// The header of one object stream: object numbers then their offsets, the
// decoded data and First.
struct ObjectStreamIndex {
    std::vector<int64_t> numbersAndOffsets;
    std::string data;
    int64_t first = 0;

    size_t count() const { return numbersAndOffsets.size() / 2; }
    int64_t numberAt(size_t i) const { return numbersAndOffsets[i]; }
    int64_t offsetAt(size_t i) const { return numbersAndOffsets[count() + i]; }
};

}  // namespace quillet
