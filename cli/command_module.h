#pragma once

#include <string>
#include <vector>

namespace quillet {

// The commands that need Qt and PDFium (sign, render) live in a module of
// their own, loaded only when one of them runs, so that info and sample start
// without loading those libraries. Runs `command` there and gives its exit
// code; a module that cannot be loaded is an internal error.
int runInCommandModule(const std::string& command, const std::vector<std::string>& args, const char* argv0);

}  // namespace quillet
