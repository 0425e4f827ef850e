/*
 * Gathers candidate engine paths in order (the engine variable, the folder of the PDFium library
 * variable, then each data folder) and returns the first that is a regular file; otherwise it
 * throws, listing every candidate. engineRunsInProcess is fixed when the program is built.
 */
#include "engine/engine_location.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/pdfium_location.h"
#include "platform/data_folders.h"

namespace quillet {

std::filesystem::path enginePath() {
    std::vector<std::filesystem::path> candidates;
    // A variable that is unset or empty adds no candidate.
    if (const char* path = std::getenv(kEnginePathVariable); path && *path) candidates.emplace_back(path);
    if (const char* pdfium = std::getenv(kPdfiumPathVariable); pdfium && *pdfium)
        candidates.push_back(std::filesystem::path(pdfium).parent_path() / kEngineProgramName);
    for (const auto& data : dataFolders()) candidates.push_back(data / kEngineProgramName);
    std::string report = "The PDF engine program could not be found:";
    for (const auto& candidate : candidates) {
        std::error_code error;
        // An error while checking, such as a folder that cannot be read, counts as not found
        // rather than being thrown.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        report += " " + candidate.string() + ";";
    }
    // Drops the ";" after the last candidate; with no candidates at all it drops the heading's
    // ":".
    report.pop_back();
    throw std::runtime_error(report);
}

bool engineRunsInProcess() {
#ifdef QUILLET_IN_PROCESS_ENGINE_FOR_BENCH
    return true;
#else
    return false;
#endif
}

}  // namespace quillet
