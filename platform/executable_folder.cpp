/*
 * Asks the system for the running program's folder, giving an empty path when it cannot tell.
 */
#include "platform/executable_folder.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillet {

#ifdef _WIN32
std::filesystem::path executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the path may have been cut short, so the buffer
        // is doubled and the call repeated.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}
#else
std::filesystem::path executableFolder() {
    std::error_code error;
    // /proc/self/exe is a link to the running executable, and any error reading it gives the empty
    // path.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path.parent_path();
}
#endif

}  // namespace quillet
