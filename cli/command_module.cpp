#include "cli/command_module.h"

#include <filesystem>
#include <iostream>

#include "cli/command_module_entry.h"
#include "cli/usage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quillet {

namespace {

#ifdef _WIN32
constexpr const char* kModuleName = "quillet_commands.dll";

std::filesystem::path executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

void* loadModule(const std::filesystem::path& path) {
    return reinterpret_cast<void*>(LoadLibraryW(path.wstring().c_str()));
}

void* symbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
}
#else
constexpr const char* kModuleName = "libquillet_commands.so";

std::filesystem::path executableFolder() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path.parent_path();
}

void* loadModule(const std::filesystem::path& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* symbol(void* module, const char* name) {
    return dlsym(module, name);
}
#endif

// Beside the program in data/, or one level up (the build tree's build/data/,
// where PDFium is looked for too).
void* findModule() {
    const std::filesystem::path folder = executableFolder();
    for (const auto& candidate : {folder / "data" / kModuleName, folder.parent_path() / "data" / kModuleName}) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        if (void* module = loadModule(candidate)) return module;
    }
    return nullptr;
}

}  // namespace

int runInCommandModule(const std::string& command, const std::vector<std::string>& args, const char* argv0) {
    void* module = findModule();
    auto* run = module ? reinterpret_cast<RunCommandFunction>(symbol(module, kRunCommandSymbol)) : nullptr;
    if (!run) {
        std::cerr << "Internal error: " << kModuleName << " could not be loaded.\n";
        return kExitInternal;
    }
    std::vector<const char*> pointers;
    for (const std::string& arg : args) pointers.push_back(arg.c_str());
    return run(command.c_str(), static_cast<int>(pointers.size()), pointers.data(), argv0);
}

}  // namespace quillet
