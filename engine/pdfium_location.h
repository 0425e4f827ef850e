#pragma once

namespace quillet {

// How PDFium is found, known to both sides of the engine: the engine program
// is looked for beside a PDFium named by the variable, too.

// Names a PDFium library file to load instead of searching for one.
constexpr const char* kPdfiumPathVariable = "QUILLET_PDFIUM";

#ifdef _WIN32
constexpr const char* kPdfiumModuleName = "pdfium.dll";
#else
constexpr const char* kPdfiumModuleName = "libpdfium.so";
#endif

}  // namespace quillet
