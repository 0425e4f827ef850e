// quillet: the command-line face of the application. info and sample run
// here, with the reader and writer alone; sign and render, which need Qt and
// PDFium, run in the command module.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/allocator_tuning.h"
#include "cli/answers_export.h"
#include "cli/command_failure.h"
#include "cli/command_module.h"
#include "cli/file_reader.h"
#include "cli/info_command.h"
#include "cli/sample_command.h"
#include "cli/usage.h"
#include "engine/engine_client.h"
#include "engine/engine_location.h"
#include "engine/engine_process.h"
#include "engine/sanitized_build.h"
#include "pdf/read/document_analysis.h"

namespace {

int runInfo(const std::vector<std::string>& args) {
    if (args.size() == 2 && (args[0] == "--answers" || args[1] == "--answers"))
        return quillet::runAnswersInfo(args);
    if (args.size() != 1) return quillet::printUsage();
    auto analysis = quillet::analyseDocument(quillet::readPdfFile(args[0]));
    std::cout << quillet::infoJson(analysis) << '\n';
    return 0;
}

bool asksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}

// The PDF engine starts and loads PDFium while the command module loads Qt,
// so that the first request finds it ready. A failure here is left to the
// command, which starts one itself and reports what stops it.
std::optional<quillet::EngineHandOver> startEngineAhead() {
    try {
        return quillet::EngineProcess::handOver(
            quillet::EngineProcess::start(quillet::enginePath(), quillet::kEngineMemoryLimit));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int runInModule(const std::string& command, const std::vector<std::string>& args, const char* argv0) {
    std::optional<quillet::EngineHandOver> engine;
    if (!args.empty() && !asksForHelp(args) && !quillet::engineRunsInProcess()) engine = startEngineAhead();
    return quillet::runInCommandModule(command, args, argv0, engine ? &*engine : nullptr);
}

// A command that has done its work ends here, at once: what it wrote is in
// place, and its memory, its threads and the engine process (which ends with
// this one) are the system's to take back, which it does faster than freeing
// them one by one. A sanitized build ends normally, for the leak check.
[[noreturn]] void endWith(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (quillet::kSanitizedBuild) std::exit(code);
    std::_Exit(code);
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
    if (command == "sign" || command == "render") endWith(runInModule(command, args, argv[0]));
    endWith(quillet::answeringFailures([&] {
        if (command == "info") return runInfo(args);
        if (command == "sample") return quillet::runSampleCommand(args);
        if (command == "export") return quillet::runExportCommand(args);
        return quillet::printUsage();
    }));
}
