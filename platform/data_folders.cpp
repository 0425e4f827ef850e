/*
 * Lists where the data folder may be for a program folder: inside it, then one level up. The list
 * is empty when that folder is unknown.
 */
#include "platform/data_folders.h"

#include "platform/executable_folder.h"

namespace quillet {

std::vector<std::filesystem::path> dataFolders(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return {};
    return {programFolder / kDataFolderName, programFolder.parent_path() / kDataFolderName};
}

std::vector<std::filesystem::path> dataFolders() {
    return dataFolders(executableFolder());
}

}  // namespace quillet
