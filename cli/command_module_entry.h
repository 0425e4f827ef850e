#pragma once

// The one function the command module exports. No exception crosses it: the
// module answers every failure as the program would (a sentence on standard
// error) and returns the exit code.
#ifdef _WIN32
#define QUILLET_COMMAND_EXPORT __declspec(dllexport)
#else
#define QUILLET_COMMAND_EXPORT __attribute__((visibility("default")))
#endif

namespace quillet {
struct EngineHandOver;
}

// engine: the PDF engine the program started before loading the module, for
// the command to drive; null when none was started.
extern "C" {
using RunCommandFunction = int (*)(const char* command, int argc, const char* const* args, const char* argv0,
                                   const quillet::EngineHandOver* engine);
}

namespace quillet {
constexpr const char* kRunCommandSymbol = "quillet_run_command";
}
