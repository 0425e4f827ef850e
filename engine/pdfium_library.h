#pragma once

#include <optional>
#include <string>

#include "engine/pdfium_api.h"

namespace quillet {

// Names a PDFium library file to load instead of searching for one.
constexpr const char* kPdfiumPathVariable = "QUILLET_PDFIUM";

#ifdef _WIN32
constexpr const char* kPdfiumModuleName = "pdfium.dll";
#else
constexpr const char* kPdfiumModuleName = "libpdfium.so";
#endif

// Loads PDFium once per process, on first use: the file named by
// QUILLET_PDFIUM when set, else the module by name through the system's
// ordinary library search, else the application's own copy in the data folder
// beside the executable (or one level up, as in the build tree). Makes no
// PDFium call. Throws std::runtime_error naming every
// attempt when none loads; the failure is remembered, so every later call
// fails the same way. The library stays loaded until the process ends.
const pdfium::Functions& loadedPdfium();

// Why PDFium cannot be loaded, or nothing when it can (loading it if needed).
std::optional<std::string> pdfiumLoadFailure();

// The loaded library after FPDF_InitLibrary, which runs once per process on
// the first caller's thread. Only the engine's worker calls this.
const pdfium::Functions& initialisedPdfium();

}  // namespace quillet
