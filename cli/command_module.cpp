#include "cli/command_module.h"

#include <filesystem>
#include <iostream>

#include "cli/command_module_entry.h"
#include "cli/sign_arguments.h"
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
constexpr const char* kFullModuleName = "quillet_commands.dll";
constexpr const char* kSignModuleName = "quillet_sign.dll";


void* loadModule(const std::filesystem::path& path) {
    return reinterpret_cast<void*>(LoadLibraryW(path.wstring().c_str()));
}

void* symbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
}
#else
constexpr const char* kFullModuleName = "libquillet_commands.so";
constexpr const char* kSignModuleName = "libquillet_sign.so";


// Bound lazily: the module is built with the program, so every symbol it
// needs is there, and binding only those a command calls saves a good part
// of the loading.
void* loadModule(const std::filesystem::path& path) {
    return dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

void* symbol(void* module, const char* name) {
    return dlsym(module, name);
}
#endif

// Beside the program in data/, or one level up (the build tree's build/data/,
// where PDFium is looked for too).
void* findModule(const char* name) {
    const std::filesystem::path folder = executableFolder();
    for (const auto& candidate : {folder / "data" / name, folder.parent_path() / "data" / name}) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        if (void* module = loadModule(candidate)) return module;
    }
    return nullptr;
}

// Pictures (sign --image, render's PNG) need Qt Gui, which only the full
// module loads; sign without them runs in the light one.
const char* moduleFor(const std::string& command, const std::vector<std::string>& args) {
    if (command != "sign") return kFullModuleName;
    for (const std::string& arg : args)
        if (arg == kPictureArgument) return kFullModuleName;
    return kSignModuleName;
}

}  // namespace

int runInCommandModule(const std::string& command, const std::vector<std::string>& args, const char* argv0,
                       const EngineHandOver* engine) {
    const char* name = moduleFor(command, args);
    void* module = findModule(name);
    auto* run = module ? reinterpret_cast<RunCommandFunction>(symbol(module, kRunCommandSymbol)) : nullptr;
    if (!run) {
        std::cerr << "Internal error: " << name << " could not be loaded.\n";
        return kExitInternal;
    }
    std::vector<const char*> pointers;
    for (const std::string& arg : args) pointers.push_back(arg.c_str());
    return run(command.c_str(), static_cast<int>(pointers.size()), pointers.data(), argv0, engine);
}

}  // namespace quillet
