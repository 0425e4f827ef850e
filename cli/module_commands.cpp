/*
 * Runs a command inside a command module. The engine hand-over, if any, is taken first; then sign
 * or render runs inside answeringFailures, whose result is the exit code.
 */
#include "cli/module_commands.h"

#include <stdexcept>

#include "cli/command_failure.h"
#include "cli/usage.h"
#include "session/pdfium_engine.h"

namespace quillet {

int runModuleCommand(const char* command, int argc, const char* const* args, const char* argv0,
                     const EngineHandOver* engine, const ModuleCommands& commands) {
    const std::vector<std::string> arguments(args, args + argc);
    const std::string name = command;
    // Taken over now, so that it is driven or ended whatever the command does.
    if (engine) pdfiumEngine(engine);
    return answeringFailures([&] {
        if (name == "sign") return runSignCommand(arguments, argv0, commands.readPicture);
        if (name == "render" && commands.render) return commands.render(arguments);
        // A module built without render refuses it as a program error, not a usage one.
        if (name == "render") throw std::logic_error("This module has no render command.");
        return printUsage();
    });
}

}  // namespace quillet
