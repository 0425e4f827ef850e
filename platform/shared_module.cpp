/*
 * Loads shared libraries and looks up their exported functions. Windows uses LoadLibraryW and
 * GetProcAddress and ignores the binding choice, while other systems use dlopen and dlsym. A
 * failed load returns a null handle with a reason: GetLastError's code on Windows, dlerror's text
 * elsewhere.
 */
#include "platform/shared_module.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quillet {

#ifdef _WIN32
LoadedModule loadSharedModule(const std::filesystem::path& path, SymbolBinding) {
    if (HMODULE module = LoadLibraryW(path.wstring().c_str())) return {reinterpret_cast<void*>(module), {}};
    return {nullptr, "error " + std::to_string(GetLastError())};
}

void* moduleSymbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
}
#else
namespace {

int flagsFor(SymbolBinding binding) {
    switch (binding) {
        case SymbolBinding::lazy:
            // RTLD_LOCAL, used in every case, keeps the module's symbols from resolving references
            // in modules loaded later.
            return RTLD_LAZY | RTLD_LOCAL;
        case SymbolBinding::immediate:
            return RTLD_NOW | RTLD_LOCAL;
        case SymbolBinding::immediateOwnFirst:
            return RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
    }
    return RTLD_NOW | RTLD_LOCAL;
}

}  // namespace

LoadedModule loadSharedModule(const std::filesystem::path& path, SymbolBinding binding) {
    if (void* module = dlopen(path.c_str(), flagsFor(binding))) return {module, {}};
    // dlerror reports only the latest failure, so it is read straight after dlopen.
    const char* error = dlerror();
    return {nullptr, error ? error : "unknown error"};
}

void* moduleSymbol(void* module, const char* name) {
    return dlsym(module, name);
}
#endif

}  // namespace quillet
