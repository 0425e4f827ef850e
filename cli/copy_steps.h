#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "cli/copy_ahead.h"
#include "cli/output_file.h"
#include "cli/picture_reader.h"
#include "cli/sign_arguments.h"
#include "cli/signing_document.h"
#include "pdf/write/save_request.h"
#include "session/pdf_engine.h"
#include "session/save_check.h"

namespace quillet {

inline constexpr const char* kSignedCopyName = "The signed copy";

// The steps of one signed copy that `sign` takes once and a batch once per row.

// Reads the drawings and pictures the items show from their files, and sets
// the typed signatures in their faces (found beside argv0).
void attachDrawings(SignArguments& arguments, PictureReader readPicture, const char* argv0);

// The save of the items and answers the arguments give, over the opened
// bytes; fontBytes are the bytes of the typing font, and the fonts for what
// it cannot write are looked for in fontFolders. Each call has a shaper of
// its own.
SaveRequest saveRequestFor(SignArguments& arguments, const SigningDocument& document,
                           std::vector<std::uint8_t> fontBytes,
                           const std::vector<std::filesystem::path>& fontFolders);

// The copy goes to a temporary file beside the target first (the one copied
// ahead when it holds the right bytes), finished but not yet in place.
std::unique_ptr<OutputFile> writeCopy(std::unique_ptr<CopyAhead> ahead, const SignedCopy& copy,
                                      const SigningDocument& document, const std::string& target);

// The two-engine check of the written temporary file; its failure names the check.
SaveCheck checkWrittenCopy(const std::shared_ptr<PdfEngine>& engine, const OutputFile& output,
                           const SigningDocument& document, const SignArguments& arguments);

}  // namespace quillet
