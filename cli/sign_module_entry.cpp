// The light command module: sign without pictures, on Qt Core alone, which
// loads in half the time the full module takes.
#include "cli/command_module_entry.h"
#include "cli/module_commands.h"

extern "C" QUILLET_COMMAND_EXPORT int quillet_run_command(const char* command, int argc,
                                                          const char* const* args, const char* argv0,
                                                          const quillet::EngineHandOver* engine) {
    return quillet::runModuleCommand(command, argc, args, argv0, engine, {});
}
