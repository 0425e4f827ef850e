/*
 * Turns a whole file held in memory into a PdfDocument. It checks the size and looks for the
 * header first, then reads the cross-reference chain and the catalog. Any failure there, except a
 * decode-limit error, falls back to the repair scan. Encryption is checked only afterwards,
 * against whichever trailer reading or repair produced.
 */
#include "pdf/read/parse_pdf.h"

#include "pdf/read/document_repair.h"
#include "pdf/read/pdf_errors.h"
#include "pdf/read/xref_reader.h"

namespace quillet {

namespace {

void readChainAndCatalog(PdfDocument& document) {
    readXrefChain(document);
    // Root must be an indirect reference that resolves to a dictionary; a direct dictionary fails
    // this test too and so leads to repair.
    if (!as<PdfRef>(document.trailer->get("Root")) ||
        !as<PdfDict>(document.resolve(document.trailer->get("Root"))))
        throw UserMessageError(ErrorKind::damaged, "No document catalog.");
}

}  // namespace

std::unique_ptr<PdfDocument> parsePdf(FileBytes bytes) {
    if (bytes.size() > kMaxPdfFileSize)
        throw UserMessageError(ErrorKind::beyondLimits, "This PDF is larger than 200 MB.");
    if (bytes.view().substr(0, kHeaderSearchWindow).find("%PDF-") == std::string_view::npos)
        throw UserMessageError(ErrorKind::unsupported, "This file is not a PDF.");
    auto document = std::make_unique<PdfDocument>(std::move(bytes));
    try {
        readChainAndCatalog(*document);
    } catch (const PdfBeyondDecodeLimitError&) {
        throw;
    } catch (const std::exception&) {
        repairDocument(*document);
    }
    // An Encrypt entry that leads nowhere (a missing object) encrypts nothing.
    if (auto encrypt = document->resolve(document->trailer->get("Encrypt"));
        encrypt && encrypt->kind() != PdfKind::null)
        throw PdfEncryptedError("This PDF is protected with encryption.");
    return document;
}

}  // namespace quillet
