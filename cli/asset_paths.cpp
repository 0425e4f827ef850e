#include "cli/asset_paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "errors/user_message_error.h"

namespace quillet {

namespace {

constexpr const char* kPublicSansAsset = "packages/morvane_core/fonts/PublicSans-Regular.ttf";

std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0).parent_path();
}

}  // namespace

std::vector<std::string> assetFolders(const char* argv0) {
    const auto folder = programFolder(argv0);
    return {(folder / "data").string(), (folder.parent_path() / "data").string()};
}

std::vector<unsigned char> readPublicSans(const char* argv0) {
    for (const std::string& folder : assetFolders(argv0)) {
        std::ifstream in(std::filesystem::path(folder) / kPublicSansAsset, std::ios::binary);
        if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    throw UserMessageError("The PublicSans font that comes with Quillet is missing.");
}

}  // namespace quillet
