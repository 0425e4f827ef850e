// quillet: the command-line face of the application.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/file_reader.h"
#include "cli/info_command.h"
#include "cli/render_command.h"
#include "cli/sign_command.h"
#include "cli/usage.h"
#include "errors/user_message_error.h"
#include "session/document_error.h"
#include "pdf/read/parse_pdf.h"

namespace {

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return quillet::printUsage();
    auto analysis = quillet::analyseDocument(quillet::readPdfFile(args[0]));
    std::cout << quillet::infoJson(analysis) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    try {
        if (command == "info") return runInfo(args);
        if (command == "sign") return quillet::runSignCommand(args, argv[0]);
        if (command == "sample") return quillet::runSampleCommand(args);
        if (command == "render") return quillet::runRenderCommand(args);
        return quillet::printUsage();
    } catch (const quillet::UserMessageError& error) {
        std::cerr << error.message() << '\n';
        return quillet::kExitUserError;
    } catch (const quillet::DocumentError& error) {
        std::cerr << error.what() << '\n';
        return quillet::kExitUserError;
    } catch (const std::exception& error) {
        std::cerr << "Internal error: " << error.what() << '\n';
        return quillet::kExitInternal;
    } catch (...) {
        std::cerr << "Internal error.\n";
        return quillet::kExitInternal;
    }
}
