#pragma once

#include <QFuture>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "session/engine_document.h"
#include "session/pdf_engine.h"

namespace quillet {

constexpr size_t kBytesPerMegabyte = 1'048'576;
// Largest document the open flow accepts (50 MB).
constexpr size_t kDocumentSizeLimit = 50 * kBytesPerMegabyte;
// Largest signed copy the check after saving opens (100 MB).
constexpr size_t kSignedCopySizeLimit = 100 * kBytesPerMegabyte;
constexpr int kMaxPages = 500;

// The refusal of a file larger than sizeLimit: "Choose a PDF smaller than 50 MB."
std::string sizeRefusal(size_t sizeLimit);

// Opens bytes with the PDF engine, or fails with a DocumentError whose message
// says why, checked in this order: no bytes, more bytes than sizeLimit, no
// "%PDF-" at offset 0, the engine cannot open them (with or without the given
// password; of kind needsPassword, as the engine does not tell a damaged file
// from a locked one), no pages (damaged), more than kMaxPages pages. An engine
// stopped at its limits (see ProcessEngine) fails with TooComplexError. The
// engine first tries without a password; the given password is tried once,
// and only when the engine says one is needed, so a file without a user
// password opens without it. An engine that cannot work at all fails with its
// internal error.
// The document's page sizes are measured before the future is ready, unless
// they are not needed: measuring loads every page's dictionary, which on a
// long document takes about as long as the open itself.
// Once stop is requested, the engine may leave the open half-way (see
// PdfEngine::open).
enum class PageSizeUse { measured, notNeeded };
QFuture<std::shared_ptr<EngineDocument>> openWithEngine(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                                        size_t sizeLimit, std::optional<std::string> password,
                                                        std::stop_token stop = {},
                                                        PageSizeUse sizes = PageSizeUse::measured);

}  // namespace quillet
