#include "cli/sign_command.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "cli/asset_paths.h"
#include "cli/copy_ahead.h"
#include "cli/file_reader.h"
#include "cli/ink_file.h"
#include "cli/item_bounds.h"
#include "cli/output_file.h"
#include "cli/sign_arguments.h"
#include "cli/signing_document.h"
#include "cli/usage.h"
#include "errors/user_message_error.h"
#include "fonts/truetype_font.h"
#include "pdf/write/save_pipeline.h"
#include "session/document_protection.h"
#include "session/pdfium_engine.h"
#include "session/run_in_pool.h"
#include "session/save_check_summary.h"
#include "session/signed_copy_check.h"
#include "text/shipped_shaper.h"

namespace quillet {

namespace {

constexpr const char* kSignedCopyName = "The signed copy";

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

void attachDrawings(SignArguments& arguments, PictureReader readPicture) {
    for (const PendingFile& pending : arguments.inks) {
        PlacedItem& item = arguments.items[pending.itemIndex];
        item.ink = readInkDrawingFile(pending.path);
        item.height = item.width / item.ink->aspect;
    }
    for (const PendingFile& pending : arguments.pictures) {
        PlacedItem& item = arguments.items[pending.itemIndex];
        if (!readPicture) throw std::logic_error("This build of the command cannot read pictures.");
        CutOut cutOut = readPicture(pending.path);
        item.imageWidth = cutOut.width;
        item.imageHeight = cutOut.height;
        item.height = item.width * cutOut.height / cutOut.width;
        item.imageRgba = std::make_shared<const std::vector<std::uint8_t>>(std::move(cutOut.rgba));
    }
}

// The save of the items and answers the arguments give, over the opened bytes.
SaveRequest saveRequestFor(SignArguments& arguments, const SigningDocument& document, const char* argv0) {
    SaveRequest request;
    request.fontBytes = readPublicSans(argv0);
    auto publicSans = std::make_shared<const TrueTypeFont>(parseTrueType(request.fontBytes));
    request.shaper = shippedShaper(publicSans, assetFolders(argv0));
    measureTypedItems(arguments.items, *publicSans, request.shaper.get());
    requireItemsOnTheirPages(arguments.items, document.pageSizes);
    request.documentBytes = document.bytes;
    request.records = toDrawRecords(arguments.items);
    request.answers = arguments.answers;
    request.lock = arguments.lock;
    return request;
}

// The copy goes to a temporary file beside OUT first; the check reads that
// file back mapped, and only a checked copy is moved into place. The kept
// bytes of an unprotected file are the input file's own, so the system can
// copy them, ahead of the save where it could; a protected file's copy
// exists only in memory.
std::unique_ptr<OutputFile> writeCopy(std::unique_ptr<CopyAhead> ahead, const SignedCopy& copy,
                                      const SigningDocument& document, const std::string& target) {
    std::unique_ptr<OutputFile> output;
    if (ahead && !document.wasProtected) output = ahead->takeIfItHolds(copy.original, copy.keptPrefix);
    ahead.reset();
    if (!output) {
        output = std::make_unique<OutputFile>(target, kSignedCopyName);
        const std::string_view kept = copy.original.view().substr(0, copy.keptPrefix);
        if (document.wasProtected)
            output->write(kept);
        else
            output->copyFrom(copy.original.descriptor(), kept);
    }
    output->write(copy.appended);
    output->finish();
    return output;
}

SaveCheck checkWrittenCopy(const std::shared_ptr<PdfEngine>& engine, const OutputFile& output,
                           const SigningDocument& document, const SignArguments& arguments) {
    try {
        return checkSignedCopy(engine, readWholeFile(output.temporaryPath().string()),
                               {document.pageCount, arguments.answers, arguments.lock, arguments.items,
                                document.signatures})
            .result();
    } catch (const UserMessageError& error) {
        throw UserMessageError(error.kind(), kCheckFailedPrefix + error.message());
    }
}

}  // namespace

int runSignCommand(const std::vector<std::string>& args, const char* argv0, PictureReader readPicture) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
        return printUsage(std::cout, kExitSuccess);
    auto arguments = parseSignArguments(args);
    if (!arguments) return printUsage();
    if (sameFile(arguments->input, arguments->output))
        throw UserMessageError(
            ErrorKind::unsupported,
            "The signed copy needs a name of its own; the original file is never changed.");
    auto ahead = CopyAhead::start(arguments->input, arguments->output, kSignedCopyName);
    // The engine starts now and loads PDFium while the drawings are read.
    auto engine = pdfiumEngine();
    attachDrawings(*arguments, readPicture);

    SigningDocument document = openForSigning(engine, arguments->input, arguments->password);
    if (document.wasProtected) std::cerr << kProtectedNotice << '\n';
    SignedCopy copy = runSaveToCopy(saveRequestFor(*arguments, document, argv0), document.parsed.get());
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
