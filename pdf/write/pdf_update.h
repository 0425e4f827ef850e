#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "pdf/read/pdf_document.h"
#include "pdf/write/stream_compressor.h"

namespace quillet {

// The objects one save adds to or replaces in a document, and the bytes of
// the copy they make: the opened file followed by an incremental update, or a
// complete new file when the document had to be repaired or an update would
// need object numbers past the largest one readers accept.
class PdfUpdate {
public:
    struct StoredObject {
        int64_t generation = 0;
        PdfObjectPtr value;
    };

    explicit PdfUpdate(PdfDocument& document);

    std::shared_ptr<PdfRef> addObject(PdfObjectPtr value);
    PdfObjectPtr replaceObject(const PdfRef& ref, PdfObjectPtr value);
    // Follows references through this update's objects first, then the document's.
    PdfObjectPtr resolve(const PdfObjectPtr& value);
    std::string write() const;
    // The same copy in two pieces: how many of the opened bytes it keeps (all
    // of them, or none after a repair) and the bytes that follow them. Lets a
    // caller write a large copy without holding it whole.
    struct Pieces {
        size_t keptPrefix = 0;
        std::string appended;
    };
    Pieces writePieces() const;
    // Whether the copy is a complete new file: after a repair, or when the
    // update's numbers would pass the largest object number readers accept.
    bool writesWholeFile() const;

    PdfDocument& document() const { return document_; }
    // One compression state for the streams of this save.
    StreamCompressor& compressor() { return compressor_; }
    int64_t nextNumber() const { return nextNumber_; }
    const std::map<int64_t, StoredObject>& objects() const { return objects_; }

private:
    PdfDocument& document_;
    int64_t nextNumber_;
    int64_t lastRepairedNumber_ = 0;
    std::map<int64_t, StoredObject> objects_;
    StreamCompressor compressor_;
};

// The two layouts of PdfUpdate::write: what follows the kept opened bytes.
std::string writeIncrementalUpdate(const PdfUpdate& update);
std::string writeFullFile(const PdfUpdate& update);

}  // namespace quillet
