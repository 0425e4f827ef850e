#pragma once

#include <memory>

#include "engine/engine_process.h"
#include "session/pdf_engine.h"

namespace quillet {

// The process's one PDFium engine, made on first use and shared by every
// caller: PDFium runs in a quillet_engine process under time and memory
// limits (see process_engine.h), started on the first operation and kept for
// the run; in this process only in a build for benchmarks (see
// engineRunsInProcess).
// started, when given, is an engine already running (see EngineHandOver),
// which the binding drives if this call makes it; otherwise it is ended.
std::shared_ptr<PdfEngine> pdfiumEngine(const EngineHandOver* started = nullptr);

}  // namespace quillet
