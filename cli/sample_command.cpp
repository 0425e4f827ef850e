/*
 * Writes the sample document atomically to FILE when the arguments are exactly "-o FILE"; any
 * other arguments print the usage and return its code (2).
 */
#include "cli/sample_command.h"

#include "cli/output_file.h"
#include "cli/usage.h"
#include "pdf/write/sample_document.h"

namespace quillet {

int runSampleCommand(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "-o") return printUsage();
    writeFileAtomically(args[1], buildSampleDocument(), "The sample");
    return 0;
}

}  // namespace quillet
