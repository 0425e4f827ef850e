#pragma once

#include <filesystem>
#include <string>

namespace quillet {

// How a module's own references to functions are bound when it is loaded
// (on Windows every module binds at load).
enum class SymbolBinding {
    // On first call: a module built with the program has every symbol it
    // needs, and binding only those a command calls saves loading time.
    lazy,
    // All at load, so that a library that lacks one fails there.
    immediate,
    // All at load, the module's own definitions before those already loaded
    // (a library that carries its own copy of one the process has).
    immediateOwnFirst,
};

struct LoadedModule {
    void* handle = nullptr;  // nothing when the module could not be loaded
    std::string failure;     // the system's reason, when it gave one
};

// A shared library loaded at run time (dlopen, LoadLibraryW), for the life of
// the process: from a path, or by name through the system's search.
LoadedModule loadSharedModule(const std::filesystem::path& path, SymbolBinding binding);
// The address of an exported function; nothing when the module lacks it.
void* moduleSymbol(void* module, const char* name);

}  // namespace quillet
