#include "cli/sign_command.h"

#include <filesystem>
#include <iostream>

#include "cli/answers_import.h"
#include "cli/asset_paths.h"
#include "cli/batch_sign.h"
#include "cli/copy_ahead.h"
#include "cli/copy_steps.h"
#include "cli/sign_arguments.h"
#include "cli/signing_document.h"
#include "cli/typed_item.h"
#include "cli/usage.h"
#include "errors/user_message_error.h"
#include "pdf/write/save_pipeline.h"
#include "session/document_protection.h"
#include "session/pdfium_engine.h"
#include "session/run_in_pool.h"
#include "session/save_check_summary.h"

namespace quillet {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

int runSignCommand(const std::vector<std::string>& args, const char* argv0, PictureReader readPicture) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(std::cout, kExitSuccess);
        printHandwritingFaces(std::cout);
        return kExitSuccess;
    }
    auto arguments = parseSignArguments(args);
    if (!arguments) return printUsage();
    if (arguments->answersFile && answersFileHoldsRows(*arguments->answersFile, arguments->output))
        return runBatchSign(*arguments, argv0, readPicture);
    if (sameFile(arguments->input, arguments->output))
        throw UserMessageError(
            ErrorKind::unsupported,
            "The signed copy needs a name of its own; the original file is never changed.");
    auto ahead = CopyAhead::start(arguments->input, arguments->output, kSignedCopyName);
    // The engine starts now and loads PDFium while the drawings are read.
    auto engine = pdfiumEngine();
    attachDrawings(*arguments, readPicture, argv0);

    SigningDocument document = openForSigning(engine, arguments->input, arguments->password);
    if (document.wasProtected) std::cerr << kProtectedNotice << '\n';
    if (arguments->answersFile)
        arguments->answers =
            answersWithFile(arguments->answers, *arguments->answersFile, document.parsed->fields);
    SignedCopy copy =
        runSaveToCopy(saveRequestFor(*arguments, document, readPublicSans(argv0), assetFolders(argv0)),
                      document.parsed.get());
    // The check reads the copy, not this document: its many small objects
    // are given back on a worker while the copy is written. Without the
    // check the command does not wait for that: the process ends when the
    // command returns, and its memory goes with it.
    QFuture<void> documentFreed =
        runInBackground([parsed = std::move(document.parsed)]() mutable { parsed.reset(); });
    for (const std::string& note : copy.notes) std::cerr << note << '\n';

    std::unique_ptr<OutputFile> output = writeCopy(std::move(ahead), copy, document, arguments->output);
    if (!arguments->check) {
        output->commit();
        return 0;
    }
    documentFreed.waitForFinished();
    const SaveCheck check = checkWrittenCopy(engine, *output, document, *arguments);
    output->commit();
    std::cout << describeSaveCheck(check) << '\n';
    return 0;
}

}  // namespace quillet
