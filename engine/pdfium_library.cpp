#include "engine/pdfium_library.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/sanitized_build.h"
#include "platform/data_folders.h"
#include "platform/executable_folder.h"
#include "platform/shared_module.h"

namespace quillet {

namespace {

using Module = void*;

struct Attempt {
    std::string what;    // "libpdfium.so by name", a path
    std::string target;  // what is passed to the loader
};

LoadedModule loadModule(const std::string& target) {
    // PDFium carries its own FreeType; without its own definitions first its
    // calls would bind to the system's copy that Qt Gui has already loaded.
    return loadSharedModule(target,
                            kSanitizedBuild ? SymbolBinding::immediate : SymbolBinding::immediateOwnFirst);
}

std::vector<Attempt> attempts() {
    std::vector<Attempt> list;
    if (const char* path = std::getenv(kPdfiumPathVariable); path && *path)
        list.push_back({std::string(kPdfiumPathVariable) + "=" + path, path});
    list.push_back({std::string(kPdfiumModuleName) + " by name", kPdfiumModuleName});
    auto folder = executableFolder();
    if (folder.empty()) return list;
    // Beside the engine, which lives in the data folder itself; in the data
    // folder beside an executable of an installed application; one level up
    // in the build tree, where programs sit in folders of their own.
    list.push_back({(folder / kPdfiumModuleName).string(), (folder / kPdfiumModuleName).string()});
    for (const auto& data : dataFolders(folder)) {
        auto ownCopy = (data / kPdfiumModuleName).string();
        list.push_back({ownCopy, ownCopy});
    }
    return list;
}

template <typename Pointer>
bool resolve(Module module, Pointer& slot, const char* name, std::string& missing) {
    slot = reinterpret_cast<Pointer>(moduleSymbol(module, name));
    if (!slot) missing += std::string(missing.empty() ? "" : ", ") + name;
    return slot != nullptr;
}

// Every function the binding calls; a library that lacks one is refused.
std::string resolveAll(Module module, pdfium::Functions& f) {
    std::string missing;
#define QUILLET_RESOLVE(name) resolve(module, f.name, #name, missing)
    QUILLET_RESOLVE(FPDF_InitLibrary);
    QUILLET_RESOLVE(FPDF_LoadMemDocument);
    QUILLET_RESOLVE(FPDF_GetLastError);
    QUILLET_RESOLVE(FPDF_CloseDocument);
    QUILLET_RESOLVE(FPDF_GetPageCount);
    QUILLET_RESOLVE(FPDF_GetSecurityHandlerRevision);
    QUILLET_RESOLVE(FPDF_GetDocPermissions);
    QUILLET_RESOLVE(FPDF_SaveAsCopy);
    QUILLET_RESOLVE(FPDF_LoadPage);
    QUILLET_RESOLVE(FPDF_ClosePage);
    QUILLET_RESOLVE(FPDF_GetPageSizeByIndexF);
    QUILLET_RESOLVE(FPDF_GetPageWidthF);
    QUILLET_RESOLVE(FPDF_GetPageHeightF);
    QUILLET_RESOLVE(FPDFDOC_InitFormFillEnvironment);
    QUILLET_RESOLVE(FPDFDOC_ExitFormFillEnvironment);
    QUILLET_RESOLVE(FORM_OnAfterLoadPage);
    QUILLET_RESOLVE(FORM_OnBeforeClosePage);
    QUILLET_RESOLVE(FPDFBitmap_CreateEx);
    QUILLET_RESOLVE(FPDFBitmap_FillRect);
    QUILLET_RESOLVE(FPDFBitmap_Destroy);
    QUILLET_RESOLVE(FPDF_RenderPageBitmap_Start);
    QUILLET_RESOLVE(FPDF_RenderPage_Continue);
    QUILLET_RESOLVE(FPDF_RenderPage_Close);
    QUILLET_RESOLVE(FPDF_FFLDraw);
    QUILLET_RESOLVE(FPDFText_LoadPage);
    QUILLET_RESOLVE(FPDFText_ClosePage);
    QUILLET_RESOLVE(FPDFText_CountChars);
    QUILLET_RESOLVE(FPDFText_GetUnicode);
#undef QUILLET_RESOLVE
    return missing;
}

std::variant<pdfium::Functions, std::string> load() {
    std::string report = "PDFium could not be loaded:";
    for (const Attempt& attempt : attempts()) {
        LoadedModule result = loadModule(attempt.target);
        if (!result.handle) {
            report += " " + attempt.what + ": " + result.failure + ";";
            continue;
        }
        pdfium::Functions functions{};
        std::string missing = resolveAll(result.handle, functions);
        // A loaded module is never unloaded: PDFium keeps process-wide state.
        if (missing.empty()) return functions;
        report += " " + attempt.what + ": lacks " + missing + ";";
    }
    report.pop_back();
    return report;
}

const std::variant<pdfium::Functions, std::string>& loadOutcome() {
    static const std::variant<pdfium::Functions, std::string> outcome = load();
    return outcome;
}

}  // namespace

const pdfium::Functions& loadedPdfium() {
    const auto& outcome = loadOutcome();
    if (const auto* failure = std::get_if<std::string>(&outcome)) throw std::runtime_error(*failure);
    return std::get<pdfium::Functions>(outcome);
}

std::optional<std::string> pdfiumLoadFailure() {
    const auto& outcome = loadOutcome();
    if (const auto* failure = std::get_if<std::string>(&outcome)) return *failure;
    return std::nullopt;
}

const pdfium::Functions& initialisedPdfium() {
    const pdfium::Functions& functions = loadedPdfium();
    static std::once_flag initialised;
    std::call_once(initialised, [&functions] { functions.FPDF_InitLibrary(); });
    return functions;
}

}  // namespace quillet
