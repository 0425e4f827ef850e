#include "cli/command_module.h"

#include <filesystem>
#include <iostream>

#include "cli/command_module_entry.h"
#include "cli/usage.h"
#include "platform/data_folders.h"
#include "platform/shared_module.h"

namespace quillet {

namespace {

#ifdef _WIN32
constexpr const char* kFullModuleName = "quillet_commands.dll";
constexpr const char* kSignModuleName = "quillet_sign.dll";
#else
constexpr const char* kFullModuleName = "libquillet_commands.so";
constexpr const char* kSignModuleName = "libquillet_sign.so";
#endif

// Beside the program in data/, or one level up (the build tree's build/data/,
// where PDFium is looked for too). The module is built with the program, so
// every symbol it needs is there: it is bound lazily.
void* findModule(const char* name) {
    for (const auto& data : dataFolders()) {
        const std::filesystem::path candidate = data / name;
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        if (void* module = loadSharedModule(candidate, SymbolBinding::lazy).handle) return module;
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
    auto* run =
        module ? reinterpret_cast<RunCommandFunction>(moduleSymbol(module, kRunCommandSymbol)) : nullptr;
    if (!run) {
        std::cerr << "Internal error: " << name << " could not be loaded.\n";
        return kExitInternal;
    }
    std::vector<const char*> pointers;
    for (const std::string& arg : args) pointers.push_back(arg.c_str());
    return run(command.c_str(), static_cast<int>(pointers.size()), pointers.data(), argv0, engine);
}

}  // namespace quillet
