#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillet {

// Names the engine program to start instead of searching for one.
constexpr const char* kEnginePathVariable = "QUILLET_ENGINE";
// Set to "1" to run PDFium inside the application's process instead of in
// quillet_engine: for measuring what the separate process costs, never for
// users.
constexpr const char* kInProcessEngineVariable = "QUILLET_ENGINE_IN_PROCESS";

// Whether kInProcessEngineVariable asks for PDFium in this process.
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
