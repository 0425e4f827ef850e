#include "cli/signing_document.h"

#include "cli/file_reader.h"
#include "pdf/read/document_analysis.h"
#include "session/document_protection.h"
#include "session/open_with_engine.h"
#include "session/page_size_comparison.h"

namespace quillet {

SigningDocument openForSigning(const std::shared_ptr<PdfEngine>& engine, const std::string& path,
                               const std::optional<std::string>& password) {
    FileBytes file = readWholeFile(path);
    auto opened = openWithEngine(engine, file, kDocumentSizeLimit, password).result();
    SigningDocument document;
    if (opened->isProtected()) {
        EditableDocument editable = prepareForEditing(opened, file).result();
        document.bytes = editable.bytes;
        document.wasProtected = true;
        opened = editable.document;
    } else {
        document.bytes = file;
    }
    const std::vector<PageSize> engineSizes = opened->pageSizes();
    document.pageCount = opened->pageCount();
    opened->close();
    const DocumentAnalysis analysis = analyseDocument(document.bytes);
    requireSamePageSizes(engineSizes, analysis.pageSizes);
    return document;
}

}  // namespace quillet
