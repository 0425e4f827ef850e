// The full command module: sign, with pictures, and render.
#include "cli/command_module_entry.h"

#include "cli/module_commands.h"
#include "cli/picture_file.h"
#include "cli/render_command.h"

// The entry the program looks up by kRunCommandSymbol; extern "C" keeps the name unmangled so that
// lookup finds it.
extern "C" QUILLET_COMMAND_EXPORT int quillet_run_command(const char* command, int argc,
                                                          const char* const* args, const char* argv0,
                                                          const quillet::EngineHandOver* engine) {
    // Supplies this module's picture reader and render command, so that sign with pictures and
    // render both run here.
    return quillet::runModuleCommand(command, argc, args, argv0, engine,
                                     {quillet::readSignaturePicture, quillet::runRenderCommand});
}
