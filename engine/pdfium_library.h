#pragma once

#include <optional>
#include <string>

#include "engine/pdfium_api.h"
#include "engine/pdfium_location.h"

namespace quillet {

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
