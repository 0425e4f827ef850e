/*
 * Finds the program's data folders from where it runs and reads the bundled PublicSans font from
 * the first one that holds it.
 */
#include "cli/asset_paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "errors/user_message_error.h"
#include "platform/data_folders.h"
#include "platform/executable_folder.h"

namespace quillet {

namespace {

constexpr const char* kPublicSansAsset = "packages/morvane_core/fonts/PublicSans-Regular.ttf";

std::filesystem::path programFolder(const char* argv0) {
    std::filesystem::path folder = executableFolder();
    // When executableFolder yields nothing, argv0 is made absolute against the current directory
    // and its folder is used.
    return folder.empty() ? std::filesystem::absolute(argv0).parent_path() : folder;
}

}  // namespace

std::vector<std::filesystem::path> assetFolders(const char* argv0) {
    return dataFolders(programFolder(argv0));
}

std::vector<unsigned char> readPublicSans(const char* argv0) {
    // Folders are tried in the order dataFolders gives. The first that opens supplies the bytes,
    // and absence from all of them is an internal error.
    for (const std::filesystem::path& folder : assetFolders(argv0)) {
        std::ifstream in(folder / kPublicSansAsset, std::ios::binary);
        if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    throw UserMessageError(ErrorKind::internal, "The PublicSans font that comes with Quillet is missing.");
}

}  // namespace quillet
