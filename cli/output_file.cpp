#include "cli/output_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "errors/user_message_error.h"

namespace quillet {

namespace {

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
    std::random_device random;
    const auto suffix = std::to_string(random()) + std::to_string(random());
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".part");
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target = std::filesystem::absolute(path);
    const std::filesystem::path temporary = temporarySibling(target);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    std::error_code error;
    if (written) std::filesystem::rename(temporary, target, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        throw UserMessageError("The signed copy could not be written.");
    }
}

}  // namespace quillet
