#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillet {

// Names the engine program to start instead of searching for one.
constexpr const char* kEnginePathVariable = "QUILLET_ENGINE";

// Whether PDFium runs inside this process instead of in quillet_engine: only
// in a build made with QUILLET_IN_PROCESS_ENGINE_FOR_BENCH, to measure what
// the separate process costs; never in a build a user gets, and nothing at
// run time changes it.
bool engineRunsInProcess();

#ifdef _WIN32
constexpr const char* kEngineProgramName = "quillet_engine.exe";
#else
constexpr const char* kEngineProgramName = "quillet_engine";
#endif

// The engine program: the file named by QUILLET_ENGINE when set; else
// quillet_engine beside the PDFium library named by QUILLET_PDFIUM (the data
// folder holds both); else in the data folder beside the running program, or
// one level up as in the build tree. Throws std::runtime_error naming every
// place looked at when none holds it.
std::filesystem::path enginePath();

}  // namespace quillet
