#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdf/read/file_bytes.h"
#include "pdf/read/pdf_object.h"
#include "pdf/read/pdf_page.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/xref_entry.h"

namespace quillet {

// The largest object number that PDF readers are expected to accept.
constexpr int64_t kLargestObjectNumber = 8'388'607;
// Reference chains are followed at most this many times.
constexpr int kMaxReferenceChain = 32;
// Objects whose loading needs other objects (a Length reference, an object
// stream) nest; this bounds how deep, so hostile chains cannot exhaust the stack.
constexpr size_t kMaxNestedObjectLoads = 64;
// How far past a declared stream Length the endstream keyword may begin.
constexpr size_t kEndstreamSlack = 23;
constexpr size_t kEndstreamWindow = 32;

// Follows references with `lookup` (object number to value) at most
// kMaxReferenceChain times; nothing when the last result is still a reference.
template <typename Lookup>
PdfObjectPtr followReferences(PdfObjectPtr value, Lookup lookup) {
    for (int step = 0; step < kMaxReferenceChain; ++step) {
        auto* ref = as<PdfRef>(value);
        if (!ref) return value;
        value = lookup(ref->number);
    }
    return as<PdfRef>(value) ? nullptr : value;
}

// One parsed PDF file: its bytes (held once, never changed), the entry table,
// the object caches, the newest trailer and the page list.
class PdfDocument {
public:
    explicit PdfDocument(FileBytes bytes);
    explicit PdfDocument(std::string bytes) : PdfDocument(FileBytes(std::move(bytes))) {}

    std::string_view bytes() const { return bytes_.view(); }
    std::string_view view() const { return bytes_.view(); }

    // Entry table, iterating in order of first insertion.
    const XrefEntry* entry(int64_t number) const;
    bool addEntryIfMissing(int64_t number, const XrefEntry& entry);
    void replaceEntry(int64_t number, const XrefEntry& entry);
    const std::vector<int64_t>& entryOrder() const { return entryOrder_; }
    void clearEntries();
    // Room for `count` entries at once, for a caller that knows how many come.
    void reserveEntries(size_t count);
    void clearObjectCache() { objectCache_.clear(); }

    PdfObjectPtr getObject(int64_t number);
    PdfObjectPtr tryGetObject(int64_t number);
    PdfObjectPtr resolve(const PdfObjectPtr& value);
    // The object whose header stands at `offset`; with `expectedNumber`, a
    // header carrying another number raises MisplacedObjectError.
    PdfObjectPtr readObjectAt(int64_t offset, std::optional<int64_t> expectedNumber = std::nullopt);
    std::shared_ptr<const ObjectStreamIndex> loadObjectStream(int64_t streamNumber);

    // The first number free for a new object: past every entry and every
    // reference read so far.
    int64_t nextObjectNumber() const;
    int64_t generationOf(int64_t number) const;

    std::shared_ptr<PdfDict> trailer;
    int64_t startxrefOffset = 0;
    bool usesXrefStream = false;
    bool repaired = false;
    // Filled on first use by the page tree reader.
    std::optional<std::vector<PdfPage>> pageCache;

private:
    PdfObjectPtr loadObject(int64_t number, const XrefEntry& entry);
    PdfObjectPtr loadCompressedObject(int64_t number, const XrefEntry& entry);
    std::optional<int64_t> declaredStreamLength(const PdfDict& dict, int64_t ownNumber);
    size_t findStreamEnd(size_t start, std::optional<int64_t> declaredLength);
    size_t nextEndstream(size_t from);
    // Where the file's own "N G obj" headers put an object (the last one
    // wins); the headers are scanned once, on the first broken entry.
    std::optional<int64_t> scannedOffset(int64_t number);

    // Marks an object as being loaded for the lifetime of the guard, refusing
    // re-entry (a cycle) and loads nested too deeply.
    class LoadGuard;

    FileBytes bytes_;
    std::unordered_map<int64_t, XrefEntry> entries_;
    std::vector<int64_t> entryOrder_;
    std::unordered_map<int64_t, PdfObjectPtr> objectCache_;
    std::unordered_map<int64_t, std::shared_ptr<const ObjectStreamIndex>> objectStreamCache_;
    std::unordered_set<int64_t> objectsLoading_;
    std::optional<std::vector<size_t>> endstreamPositions_;
    std::optional<std::unordered_map<int64_t, int64_t>> scannedOffsets_;
    int64_t highestReference_ = -1;
    int64_t highestEntry_ = 0;
    std::unordered_set<int64_t> objectStreamsLoading_;
    // Shared by the scanners that read this document's objects.
    ContainerScratch containerScratch_;
};

}  // namespace quillet
