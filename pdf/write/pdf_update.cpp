#include "pdf/write/pdf_update.h"

#include <algorithm>

namespace quillet {

PdfUpdate::PdfUpdate(PdfDocument& document) : document_(document), nextNumber_(document.nextObjectNumber()) {}

std::shared_ptr<PdfRef> PdfUpdate::addObject(PdfObjectPtr value) {
    // A repaired file is written whole and renumbered, and it may refer to
    // numbers it never defines (as nothing): new objects take negative numbers,
    // which no reference read from a file can name, so that none of them comes
    // to stand where the file meant nothing.
    if (!document_.repaired) nextNumber_ = std::max(nextNumber_, document_.nextObjectNumber());
    const int64_t number = document_.repaired ? --lastRepairedNumber_ : nextNumber_++;
    objects_[number] = {0, std::move(value)};
    return std::make_shared<PdfRef>(number, 0);
}

PdfObjectPtr PdfUpdate::replaceObject(const PdfRef& ref, PdfObjectPtr value) {
    objects_[ref.number] = {document_.generationOf(ref.number), value};
    return value;
}

PdfObjectPtr PdfUpdate::resolve(const PdfObjectPtr& value) {
    return followReferences(value, [this](int64_t number) {
        auto stored = objects_.find(number);
        return stored != objects_.end() ? stored->second.value : document_.getObject(number);
    });
}

bool PdfUpdate::writesWholeFile() const {
    if (document_.repaired) return true;
    // An update numbers its objects after the file's own, and a cross-reference
    // stream takes the number after those. Past the largest number readers
    // accept, the copy is written whole instead, every object renumbered from 1.
    const int64_t highestWritten = document_.usesXrefStream ? nextNumber_ : nextNumber_ - 1;
    return highestWritten > kLargestObjectNumber;
}

PdfUpdate::Pieces PdfUpdate::writePieces() const {
    if (writesWholeFile()) return {0, writeFullFile(*this)};
    return {document_.bytes().size(), writeIncrementalUpdate(*this)};
}

std::string PdfUpdate::write() const {
    Pieces pieces = writePieces();
    std::string out;
    out.reserve(pieces.keptPrefix + pieces.appended.size());
    out += document_.bytes().substr(0, pieces.keptPrefix);
    out += pieces.appended;
    return out;
}

}  // namespace quillet
