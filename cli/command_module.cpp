#include "cli/command_module.h"

#include <filesystem>
#include <iostream>

#include "cli/command_module_entry.h"
#include "cli/usage.h"
#include "platform/executable_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quillet {

namespace {

#ifdef _WIN32
constexpr const char* kModuleName = "quillet_commands.dll";


void* loadModule(const std::filesystem::path& path) {
    return reinterpret_cast<void*>(LoadLibraryW(path.wstring().c_str()));
}

void* symbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
}
#else
constexpr const char* kModuleName = "libquillet_commands.so";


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
