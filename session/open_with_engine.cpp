#include "session/open_with_engine.h"

#include <string_view>
#include <utility>

#include "session/document_error.h"

namespace quillet {

namespace {

constexpr std::string_view kPdfMarker = "%PDF-";

std::optional<DocumentError> refusalOfBytes(std::string_view bytes, size_t sizeLimit) {
    if (bytes.empty()) return DocumentError(ErrorKind::unsupported, "The PDF file is empty.");
    if (bytes.size() > sizeLimit) return DocumentError(ErrorKind::beyondLimits, sizeRefusal(sizeLimit));
    if (!bytes.starts_with(kPdfMarker))
        return DocumentError(ErrorKind::unsupported, "This file is not a PDF.");
    return std::nullopt;
}

// Gives the password the first time it is asked, and nothing after that.
PasswordSource givenOnce(std::optional<std::string> password) {
    auto remaining = std::make_shared<std::optional<std::string>>(std::move(password));
    return [remaining] { return std::exchange(*remaining, std::nullopt); };
}

std::shared_ptr<EngineDocument> acceptOpened(const std::shared_ptr<PdfEngine>& engine,
                                             EngineOpenResult opened, bool passwordGiven) {
    // PDFium does not tell a file that needs a password from a damaged one;
    // the open flow asks the bytes when it must know.
    if (opened.id == 0)
        throw DocumentError(ErrorKind::needsPassword,
                            passwordGiven
                                ? "This PDF could not be opened with that password."
                                : "This PDF could not be opened. It may be damaged or need a password.");
    // Owned from here on, so every refusal below closes it.
    auto document = std::make_shared<EngineDocument>(engine, opened.id, std::move(opened.facts));
    const int pages = document->pageCount();
    if (pages < 1) throw DocumentError(ErrorKind::damaged, "No pages were found in this PDF.");
    if (pages > kMaxPages) {
        const std::string count = "This PDF has " + std::to_string(pages) + " pages.";
        throw DocumentError(ErrorKind::beyondLimits,
                            count + " Up to " + std::to_string(kMaxPages) + " pages are supported.");
    }
    return document;
}

}  // namespace

std::string sizeRefusal(size_t sizeLimit) {
    return "Choose a PDF smaller than " + std::to_string(sizeLimit / kBytesPerMegabyte) + " MB.";
}

QFuture<std::shared_ptr<EngineDocument>> openWithEngine(std::shared_ptr<PdfEngine> engine, FileBytes bytes,
                                                        size_t sizeLimit, std::optional<std::string> password,
                                                        std::stop_token stop, PageSizeUse sizes) {
    if (auto refusal = refusalOfBytes(bytes.view(), sizeLimit))
        return QtFuture::makeExceptionalFuture<std::shared_ptr<EngineDocument>>(
            std::make_exception_ptr(*refusal));
    const bool passwordGiven = password.has_value();
    // The engine measures the pages of a document of up to this many pages.
    const int measuredUpTo = sizes == PageSizeUse::measured ? kMaxPages : 0;
    auto opening =
        engine->open(std::move(bytes), givenOnce(std::move(password)), measuredUpTo, std::move(stop));
    return opening.then([engine, passwordGiven](EngineOpenResult opened) {
        return acceptOpened(engine, std::move(opened), passwordGiven);
    });
}

}  // namespace quillet
