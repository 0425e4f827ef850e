// quillet: the command-line face of the application. info and sample run
// here, with the reader and writer alone; sign and render, which need Qt and
// PDFium, run in the command module.
#include <iostream>
#include <string>
#include <vector>

#include "cli/allocator_tuning.h"
#include "cli/command_failure.h"
#include "cli/command_module.h"
#include "cli/file_reader.h"
#include "cli/info_command.h"
#include "cli/sample_command.h"
#include "cli/usage.h"
#include "pdf/read/document_analysis.h"

namespace {

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return quillet::printUsage();
    auto analysis = quillet::analyseDocument(quillet::readPdfFile(args[0]));
    std::cout << quillet::infoJson(analysis) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    quillet::tuneAllocatorForOneCommand();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return quillet::printUsage();
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
        return quillet::printUsage(std::cout, quillet::kExitSuccess);
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << quillet::versionLine() << '\n';
        return quillet::kExitSuccess;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "sign" || command == "render") return quillet::runInCommandModule(command, args, argv[0]);
    return quillet::answeringFailures([&] {
        if (command == "info") return runInfo(args);
        if (command == "sample") return quillet::runSampleCommand(args);
        return quillet::printUsage();
    });
}
