#pragma once

#include <cstddef>

namespace quillet {

// What a form-data file may hold. A real one is far smaller; anything beyond
// is refused before it costs time or memory.
constexpr size_t kMaxAnswerFileBytes = 64 * 1024 * 1024;
constexpr size_t kMaxAnswersInFile = 100000;
constexpr int kMaxAnswerNesting = 64;
constexpr size_t kMaxAnswerRows = 1000000;

}  // namespace quillet
