#pragma once

#include <string>
#include <vector>

namespace quillet {

// The environment the engine process starts with: the given one (entries
// "NAME=value"), with glibc's allocator asked to back the heap with large
// pages. Opening a large file has PDFium build hundreds of thousands of small
// objects in a heap that starts empty; page by page, mapping that heap in
// costs more than the parsing. Tunables already set are kept, and so is a
// large-page choice made there.
std::vector<std::string> engineEnvironment(const std::vector<std::string>& inherited);

}  // namespace quillet
