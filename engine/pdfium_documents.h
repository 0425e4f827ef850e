#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/engine_types.h"
#include "engine/pdfium_api.h"
#include "pdf/read/file_bytes.h"

namespace quillet {

class OpenPdfiumDocument;

// The documents PDFium holds open, driven from one thread, each call made at
// once: the in-process binding calls this from its worker, the engine process
// from its message loop.
class PdfiumDocuments {
public:
    explicit PdfiumDocuments(const pdfium::Functions& functions);
    ~PdfiumDocuments();
    PdfiumDocuments(const PdfiumDocuments&) = delete;
    PdfiumDocuments& operator=(const PdfiumDocuments&) = delete;

    // Opens the bytes under the given id (replacing any document of that id):
    // first without a password, then with each password the source gives for
    // as long as PDFium asks for one. Nothing when PDFium cannot open them.
    std::optional<DocumentFacts> open(DocumentId id, FileBytes bytes, const PasswordSource& password,
                                      int pageLimit);

    std::optional<std::string> copyWithoutSecurity(DocumentId id);

    // Draws the whole page into target (4 × width × height bytes, BGRA) on
    // opaque white, with annotations and form fields. shouldStop is asked
    // between the steps of the progressive rendering; false when no image was
    // made or the drawing was stopped.
    bool draw(DocumentId id, int pageIndex, int width, int height, std::span<uint8_t> target,
              const std::function<bool()>& shouldStop);

    std::optional<std::u32string> pageText(DocumentId id, int pageIndex);

    void leaveOutForms(DocumentId id);
    void close(DocumentId id);
    void closeAll();

private:
    OpenPdfiumDocument* find(DocumentId id) const;

    const pdfium::Functions& f_;
    std::map<DocumentId, std::unique_ptr<OpenPdfiumDocument>> documents_;
};

}  // namespace quillet
