#pragma once

#include <string>
#include <vector>

namespace quillet {

struct EngineHandOver;

// The commands that need Qt and PDFium (sign, render) live in a module of
// their own, loaded only when one of them runs, so that info and sample start
// without loading those libraries. Runs `command` there and gives its exit
// code; a module that cannot be loaded is an internal error.
// engine, when given, is a PDF engine started for the command ahead of the
// module's loading, which the command drives.
int runInCommandModule(const std::string& command, const std::vector<std::string>& args, const char* argv0,
                       const EngineHandOver* engine);

}  // namespace quillet
