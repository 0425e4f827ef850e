#pragma once

#include <filesystem>
#include <vector>

namespace quillet {

// The folder that holds the program's parts: the application code, PDFium,
// the engine program, the fonts and the language files.
inline constexpr char kDataFolderName[] = "data";

// Where that folder is looked for, in order: beside the program (an
// installed application), then one level up (the build tree, where each
// program sits in a folder of its own beside build/data/). Empty when the
// program's own folder is not known.
std::vector<std::filesystem::path> dataFolders(const std::filesystem::path& programFolder);
// The same for the running program.
std::vector<std::filesystem::path> dataFolders();

}  // namespace quillet
