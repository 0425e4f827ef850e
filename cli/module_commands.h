#pragma once

#include <string>
#include <vector>

#include "cli/sign_command.h"

namespace quillet {

struct EngineHandOver;

// What a command module serves besides sign with drawings, text and marks:
// the full module decodes pictures (sign --image, render's PNG), which needs
// Qt Gui; the light one loads Qt Core alone.
struct ModuleCommands {
    PictureReader readPicture = nullptr;
    int (*render)(const std::vector<std::string>& args) = nullptr;
};

// The body of a module's exported function (see command_module_entry.h): runs
// the command, answering every failure as the program would, and returns the
// exit code. Drives `engine` when one is given.
int runModuleCommand(const char* command, int argc, const char* const* args, const char* argv0,
                     const EngineHandOver* engine, const ModuleCommands& commands);

}  // namespace quillet
