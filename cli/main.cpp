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
#include "errors/user_message_error.h"
#include "pdf/read/parse_pdf.h"

namespace {

constexpr int kExitUserError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInternal = 3;

constexpr const char* kUsage =
    "usage: quillet info FILE\n"
    "  info FILE   print the pages and form fields of a PDF as JSON\n";

quillet::FileBytes readPdfFile(const std::string& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (!error && size > quillet::kMaxPdfFileSize) throw quillet::UserMessageError("This PDF is larger than 200 MB.");
    return quillet::readWholeFile(path);
}

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    auto analysis = quillet::analyseDocument(readPdfFile(args[0]));
    std::cout << quillet::infoJson(analysis) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    try {
        if (command == "info") return runInfo(args);
        std::cerr << kUsage;
        return kExitUsage;
    } catch (const quillet::UserMessageError& error) {
        std::cerr << error.message() << '\n';
        return kExitUserError;
    } catch (const std::exception& error) {
        std::cerr << "Internal error: " << error.what() << '\n';
        return kExitInternal;
    } catch (...) {
        std::cerr << "Internal error.\n";
        return kExitInternal;
    }
}
