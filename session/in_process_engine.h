#pragma once

#include <memory>

#include "session/pdf_engine.h"

namespace quillet {

// PDFium driven inside this process, on a worker thread of the engine's own.
// PDFium keeps process-wide state, so a process makes at most one of these.
// Nothing bounds the time or memory a hostile file takes here: the binding
// runs PDFium in a process of its own (see pdfium_engine.h), and this one
// stays to measure that process against.
std::shared_ptr<PdfEngine> makeInProcessEngine();

}  // namespace quillet
