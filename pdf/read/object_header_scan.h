#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillet {

// Longest object number and generation the scan recognises, in digits.
constexpr size_t kHeaderScanMaxObjectDigits = 8;
constexpr size_t kHeaderScanMaxGenerationDigits = 5;

struct ObjectHeaderMatch {
    size_t offset;
    int64_t number;
    int64_t generation;
};

// Every "N G obj" header in file order, found in one linear pass: N of 1 to 8
// digits not preceded by a digit, G of 1 to 5 digits, white space between
// (0x09-0x0D, 0x20, 0xA0) and no word character right after obj.
std::vector<ObjectHeaderMatch> findObjectHeaders(std::string_view bytes);

// Offsets just after each "trailer" that is followed, past white space, by <<.
std::vector<size_t> findTrailerDictionaries(std::string_view bytes);

}  // namespace quillet
