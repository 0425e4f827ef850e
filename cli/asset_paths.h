#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillet {

// Where the application's assets lie: the "data" folder beside the program,
// or the build tree's "data" folder one level up.
std::vector<std::filesystem::path> assetFolders(const char* argv0);

// The PublicSans font file's bytes; throws UserMessageError when it is missing.
std::vector<unsigned char> readPublicSans(const char* argv0);

}  // namespace quillet
