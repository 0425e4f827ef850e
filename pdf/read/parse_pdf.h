#pragma once

#include <memory>
#include <string>

#include "pdf/read/pdf_document.h"

namespace quillet {

// Largest file the reader accepts.
constexpr size_t kMaxPdfFileSize = 200 * 1024 * 1024;
// The header must begin within this many bytes of the start.
constexpr size_t kHeaderSearchWindow = 1024;

// Parses a whole file held in memory. Throws UserMessageError (or
// PdfEncryptedError); cross-reference faults are answered by the repair scan.
std::unique_ptr<PdfDocument> parsePdf(FileBytes bytes);
inline std::unique_ptr<PdfDocument> parsePdf(std::string bytes) {
    return parsePdf(FileBytes(std::move(bytes)));
}

}  // namespace quillet
