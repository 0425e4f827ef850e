// The module that holds the commands needing Qt and PDFium.
#include "cli/command_module_entry.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_failure.h"
#include "cli/render_command.h"
#include "cli/sign_command.h"
#include "cli/usage.h"
#include "session/document_error.h"

extern "C" QUILLET_COMMAND_EXPORT int quillet_run_command(const char* command, int argc,
                                                                         const char* const* args, const char* argv0) {
    const std::vector<std::string> arguments(args, args + argc);
    const std::string name = command;
    return quillet::answeringFailures([&] {
        try {
            if (name == "sign") return quillet::runSignCommand(arguments, argv0);
            if (name == "render") return quillet::runRenderCommand(arguments);
            return quillet::printUsage();
        } catch (const quillet::DocumentError& error) {
            std::cerr << error.what() << '\n';
            return quillet::kExitUserError;
        }
    });
}
