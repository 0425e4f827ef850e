#pragma once

#include <memory>

#include "session/pdf_engine.h"

namespace quillet {

// The process's one PDFium engine, made on first use: PDFium keeps
// process-wide state and is driven from one thread only, so every caller
// shares this engine and its worker thread. The library itself is loaded and
// initialised by the worker before its first call (see pdfium_library.h).
std::shared_ptr<PdfEngine> pdfiumEngine();

}  // namespace quillet
