/*
 * Carries out the steps of one signed copy: attaching drawings, building the save request, writing
 * the copy and checking it. attachDrawings fills each pending item's ink or picture and its
 * height. saveRequestFor then shapes the typed items and requires every item on its page, so it
 * needs the heights attachDrawings sets. writeCopy leaves a finished temporary file, which
 * checkWrittenCopy reads back before the caller commits it.
 */
#include "cli/copy_steps.h"

#include <stdexcept>

#include "cli/file_reader.h"
#include "cli/ink_file.h"
#include "cli/item_bounds.h"
#include "cli/typed_item.h"
#include "errors/user_message_error.h"
#include "fonts/truetype_font.h"
#include "session/signed_copy_check.h"
#include "text/shipped_shaper.h"

namespace quillet {

void attachDrawings(SignArguments& arguments, PictureReader readPicture, const char* argv0) {
    for (const PendingFile& pending : arguments.inks) {
        PlacedItem& item = arguments.items[pending.itemIndex];
        item.ink = readInkDrawingFile(pending.path);
        // Height follows from width and aspect: width 150 at aspect 3 gives height 50.
        item.height = item.width / item.ink->aspect;
    }
    for (const PendingTyped& pending : arguments.typed) {
        PlacedItem& item = arguments.items[pending.itemIndex];
        item.ink = typedDrawing(pending.face, pending.name, argv0);
        item.height = item.width / item.ink->aspect;
    }
    for (const PendingFile& pending : arguments.pictures) {
        PlacedItem& item = arguments.items[pending.itemIndex];
        // Checked per picture, so a build without a reader fails only when a picture is actually
        // asked for.
        if (!readPicture) throw std::logic_error("This build of the command cannot read pictures.");
        CutOut cutOut = readPicture(pending.path);
        item.imageWidth = cutOut.width;
        item.imageHeight = cutOut.height;
        // Keeps the picture's proportions: width 120 over a 400×100 picture gives height 30.
        item.height = item.width * cutOut.height / cutOut.width;
        // Held const behind a shared pointer, so every copy of the arguments shares one pixel
        // buffer.
        item.imageRgba = std::make_shared<const std::vector<std::uint8_t>>(std::move(cutOut.rgba));
    }
}

SaveRequest saveRequestFor(SignArguments& arguments, const SigningDocument& document,
                           std::vector<std::uint8_t> fontBytes,
                           const std::vector<std::filesystem::path>& fontFolders) {
    SaveRequest request;
    request.fontBytes = std::move(fontBytes);
    auto publicSans = std::make_shared<const TrueTypeFont>(parseTrueType(request.fontBytes));
    request.shaper = shippedShaper(publicSans, fontFolders);
    // Typed items are measured before the page check, since their size is known only after
    // shaping.
    measureTypedItems(arguments.items, *publicSans, request.shaper.get());
    requireItemsOnTheirPages(arguments.items, document.pageSizes);
    request.documentBytes = document.bytes;
    request.records = toDrawRecords(arguments.items);
    request.answers = arguments.answers;
    request.lock = arguments.lock;
    return request;
}

// The kept bytes of an unprotected file are the input file's own, so the
// system can copy them, ahead of the save where it could; a protected file's
// copy exists only in memory.
std::unique_ptr<OutputFile> writeCopy(std::unique_ptr<CopyAhead> ahead, const SignedCopy& copy,
                                      const SigningDocument& document, const std::string& target) {
    std::unique_ptr<OutputFile> output;
    // takeIfItHolds returns nothing unless the ahead copy holds exactly the kept prefix of the
    // opened bytes; a protected document never uses it.
    if (ahead && !document.wasProtected) output = ahead->takeIfItHolds(copy.original, copy.keptPrefix);
    // Destroying the CopyAhead joins its thread and drops any temporary file that was not taken.
    ahead.reset();
    if (!output) {
        output = std::make_unique<OutputFile>(target, kSignedCopyName);
        const std::string_view kept = copy.original.view().substr(0, copy.keptPrefix);
        // A protected document's kept bytes exist only in memory, so they are written directly
        // rather than copied from the input's descriptor.
        if (document.wasProtected)
            output->write(kept);
        else
            output->copyFrom(copy.original.descriptor(), kept);
    }
    // The appended update follows the kept prefix on both paths.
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
        // Keeps the error's kind, so the exit code is unchanged, and prefixes the message to name
        // the check.
        throw UserMessageError(error.kind(), kCheckFailedPrefix + error.message());
    }
}

}  // namespace quillet
