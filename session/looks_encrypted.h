#pragma once

#include <cstddef>
#include <string_view>

namespace quillet {

// Where an encryption dictionary's key is looked for: the file's end, then its start.
constexpr size_t kEncryptTailWindow = 4096;
constexpr size_t kEncryptHeadWindow = 65'536;

// Whether "/Encrypt" occurs in the last 4,096 bytes, or else in the first
// 65,536 bytes (the whole file when shorter). A cheap guess made without
// parsing, to tell a file that needs a password from a damaged one.
bool looksEncrypted(std::string_view bytes);

}  // namespace quillet
