/*
 * Reads the objects of one PDF file on demand from its byte buffer, through the entry table that
 * the cross-reference reader or the repair fills. getObject answers from the cache or loads by
 * entry. A direct offset is parsed by readObjectAt, falling back to the object's own scanned
 * header. A compressed entry goes through a decoded, cached object stream. Loads nest (a Length
 * reference, an object stream), so LoadGuard sets bound the depth and refuse cycles, and every
 * parse raises highestReference_ for nextObjectNumber.
 */
#include "pdf/read/pdf_document.h"

#include <algorithm>
#include <limits>

#include "pdf/read/object_header_scan.h"
#include "pdf/read/pdf_errors.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/stream_decoder.h"

namespace quillet {

namespace {

constexpr std::string_view kEndstream = "endstream";

bool isLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

class PdfDocument::LoadGuard {
public:
    // The depth is checked before inserting, so at most kMaxNestedObjectLoads numbers are marked
    // at once; a number already in the set means its own load led back to it.
    LoadGuard(std::unordered_set<int64_t>& loading, int64_t number) : loading_(loading), number_(number) {
        if (loading_.size() >= kMaxNestedObjectLoads)
            throw PdfStructureError("objects refer to each other too deeply while loading");
        if (!loading_.insert(number_).second) throw PdfStructureError("an object needs itself to load");
    }
    // Runs on every exit, a throw included, so a failed load never leaves its number marked.
    ~LoadGuard() { loading_.erase(number_); }
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;

private:
    std::unordered_set<int64_t>& loading_;
    int64_t number_;
};

// The trailer starts as an empty dictionary, so lookups made before any trailer is read see
// missing keys rather than a null pointer.
PdfDocument::PdfDocument(FileBytes bytes) : trailer(std::make_shared<PdfDict>()), bytes_(std::move(bytes)) {}

const XrefEntry* PdfDocument::entry(int64_t number) const {
    auto it = entries_.find(number);
    return it == entries_.end() ? nullptr : &it->second;
}

// Only the first entry for a number is kept; a duplicate returns false and changes neither
// entryOrder_ nor highestEntry_.
bool PdfDocument::addEntryIfMissing(int64_t number, const XrefEntry& entry) {
    if (!entries_.emplace(number, entry).second) return false;
    entryOrder_.push_back(number);
    highestEntry_ = std::max(highestEntry_, number);
    return true;
}

// An existing entry is overwritten in place and keeps its original position in entryOrder_.
void PdfDocument::replaceEntry(int64_t number, const XrefEntry& entry) {
    if (addEntryIfMissing(number, entry)) return;
    entries_[number] = entry;
}

void PdfDocument::reserveEntries(size_t count) {
    entries_.reserve(count);
    entryOrder_.reserve(count);
}

// Only the table is reset; the object caches and highestReference_ stay as they are.
void PdfDocument::clearEntries() {
    entries_.clear();
    entryOrder_.clear();
    highestEntry_ = 0;
}

// Missing and free entries give the shared PdfNull (never nothing) and are not cached; a value is
// cached only after its load succeeds, so a throwing load is attempted again on the next call.
PdfObjectPtr PdfDocument::getObject(int64_t number) {
    if (auto cached = objectCache_.find(number); cached != objectCache_.end()) return cached->second;
    auto found = entries_.find(number);
    if (found == entries_.end() || found->second.isFree()) return PdfNull::instance();
    const XrefEntry entry = found->second;
    LoadGuard guard(objectsLoading_, number);
    PdfObjectPtr value = loadObject(number, entry);
    objectCache_[number] = value;
    return value;
}

// Every failure, a cycle or depth refusal included, becomes nothing, which callers can tell apart
// from PdfNull.
PdfObjectPtr PdfDocument::tryGetObject(int64_t number) {
    try {
        return getObject(number);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A chain longer than kMaxReferenceChain resolves to nothing; errors thrown by getObject
// propagate.
PdfObjectPtr PdfDocument::resolve(const PdfObjectPtr& value) {
    return followReferences(value, [this](int64_t number) { return getObject(number); });
}

PdfObjectPtr PdfDocument::loadObject(int64_t number, const XrefEntry& entry) {
    if (entry.streamNumber) return loadCompressedObject(number, entry);
    if (entry.offset >= static_cast<int64_t>(bytes_.size()))
        throw UserMessageError(ErrorKind::damaged, "Object offset beyond the end of the file.");
    try {
        return readObjectAt(entry.offset, number);
    } catch (const MisplacedObjectError&) {
        // A broken entry: the object may still be in the file under its own header.
        auto relocated = scannedOffset(number);
        // With no scanned header, or one at the offset already tried, the original error stands.
        if (!relocated || *relocated == entry.offset) throw;
        return readObjectAt(*relocated, number);
    }
}

// The first call scans the whole file once; a later header for the same number overwrites an
// earlier one.
std::optional<int64_t> PdfDocument::scannedOffset(int64_t number) {
    if (!scannedOffsets_) {
        scannedOffsets_.emplace();
        for (const ObjectHeaderMatch& header : findObjectHeaders(view()))
            (*scannedOffsets_)[header.number] = static_cast<int64_t>(header.offset);
    }
    auto found = scannedOffsets_->find(number);
    if (found == scannedOffsets_->end()) return std::nullopt;
    return found->second;
}

PdfObjectPtr PdfDocument::loadCompressedObject(int64_t number, const XrefEntry& entry) {
    // An object listed inside its own stream would need that stream loaded through itself, so it
    // is refused at once.
    if (*entry.streamNumber == number)
        throw UserMessageError(ErrorKind::damaged, "An object stream contains itself.");
    auto index = loadObjectStream(*entry.streamNumber);
    if (entry.indexInStream < 0 || static_cast<uint64_t>(entry.indexInStream) >= index->count())
        throw UserMessageError(ErrorKind::damaged, "Bad compressed object index.");
    // The position is First plus the listed offset, both within the decoded data; for example,
    // First 40 and offset 17 give 57, which must be below data.size(). Both values come from the
    // file, so the sum is checked for overflow.
    int64_t start;
    if (__builtin_add_overflow(index->first, index->offsetAt(static_cast<size_t>(entry.indexInStream)),
                               &start) ||
        start < 0 || start >= static_cast<int64_t>(index->data.size()))
        throw UserMessageError(ErrorKind::damaged, "Bad compressed object offset.");
    PdfScanner scanner(index->data, static_cast<size_t>(start), &containerScratch_);
    PdfObjectPtr value = scanner.parseValue(0);
    // References inside compressed objects also count toward nextObjectNumber.
    highestReference_ = std::max(highestReference_, scanner.highestReference());
    return value;
}

// getObject guards the stream object itself; objectStreamsLoading_ also stops a stream whose
// decoding or N and First resolution leads back to an object stored in it.
std::shared_ptr<const ObjectStreamIndex> PdfDocument::loadObjectStream(int64_t streamNumber) {
    if (auto cached = objectStreamCache_.find(streamNumber); cached != objectStreamCache_.end())
        return cached->second;
    LoadGuard guard(objectStreamsLoading_, streamNumber);
    auto stream = asShared<PdfStream>(getObject(streamNumber));
    if (!stream) throw UserMessageError(ErrorKind::damaged, "Bad object stream.");
    auto index = std::make_shared<ObjectStreamIndex>();
    index->data =
        decodeStream({*stream, [this](const PdfObjectPtr& v) { return resolve(v); }, kDefaultDecodeLimit});
    auto* count = as<PdfNumber>(resolve(stream->dict->get("N")));
    auto* first = as<PdfNumber>(resolve(stream->dict->get("First")));
    if (!count || !first) throw PdfStructureError("object stream without numeric N and First");
    index->first = first->integerPart();
    PdfScanner scanner(index->data);
    std::vector<int64_t> numbers, offsets;
    // A zero or negative N reads no pairs; any pair that is not two numbers throws, and nothing is
    // cached.
    for (int64_t i = 0; i < count->integerPart(); ++i) {
        auto objectNumber = asShared<PdfNumber>(scanner.parseValue(0));
        auto offset = objectNumber ? asShared<PdfNumber>(scanner.parseValue(0)) : nullptr;
        if (!objectNumber || !offset) throw PdfStructureError("object stream header is not numbers");
        numbers.push_back(objectNumber->integerPart());
        offsets.push_back(offset->integerPart());
    }
    // numbersAndOffsets holds the N object numbers followed by the N offsets, both in header
    // order.
    index->numbersAndOffsets = std::move(numbers);
    index->numbersAndOffsets.insert(index->numbersAndOffsets.end(), offsets.begin(), offsets.end());
    // The index is cached only after the whole header has parsed.
    objectStreamCache_[streamNumber] = index;
    return index;
}

// A Length that refers to the object being read would need that object first, so it counts as
// undeclared, as does one that fails to load or is not a number; the keyword search then finds the
// end.
std::optional<int64_t> PdfDocument::declaredStreamLength(const PdfDict& dict, int64_t ownNumber) {
    PdfObjectPtr length = dict.get("Length");
    if (auto* ref = as<PdfRef>(length)) {
        if (ref->number == ownNumber) return std::nullopt;
        length = tryGetObject(ref->number);
    }
    if (auto* number = as<PdfNumber>(length)) return number->integerPart();
    return std::nullopt;
}

size_t PdfDocument::nextEndstream(size_t from) {
    // Indexed once, so that many streams without a usable Length cost one pass
    // over the file instead of one search each.
    if (!endstreamPositions_) {
        endstreamPositions_.emplace();
        for (size_t at = view().find(kEndstream); at != std::string_view::npos;
             at = view().find(kEndstream, at + 1))
            endstreamPositions_->push_back(at);
    }
    // lower_bound gives the first keyword starting at or after `from`, or npos when none follows.
    auto it = std::lower_bound(endstreamPositions_->begin(), endstreamPositions_->end(), from);
    return it == endstreamPositions_->end() ? std::string_view::npos : *it;
}

// A declared length is used only when it fits in the file and endstream begins within
// kEndstreamSlack bytes after it: start 100 with Length 50 gives end 150, accepted if the keyword
// starts by offset 173. Otherwise the next keyword ends the data, and the CR and LF bytes just
// before it are dropped.
size_t PdfDocument::findStreamEnd(size_t start, std::optional<int64_t> declaredLength) {
    const size_t size = bytes_.size();
    if (declaredLength && *declaredLength >= 0 && static_cast<uint64_t>(*declaredLength) <= size - start) {
        size_t end = start + static_cast<size_t>(*declaredLength);
        std::string_view window = view().substr(end, kEndstreamWindow);
        size_t keyword = window.find(kEndstream);
        if (keyword != std::string_view::npos && keyword <= kEndstreamSlack) return end;
    }
    size_t keyword = nextEndstream(start);
    if (keyword == std::string_view::npos)
        throw UserMessageError(ErrorKind::damaged, "A PDF stream is not closed.");
    size_t end = keyword;
    while (end > start && isLineEnd(view()[end - 1])) --end;
    return end;
}

// Parses "N G obj" and one value; a dictionary followed by the stream keyword becomes a PdfStream
// of the raw bytes. The number is compared only after "obj" is found, so a malformed header fails
// as a bad header, not as misplaced.
PdfObjectPtr PdfDocument::readObjectAt(int64_t offset, std::optional<int64_t> expectedNumber) {
    if (offset < 0 || offset >= static_cast<int64_t>(bytes_.size()))
        throw UserMessageError(ErrorKind::damaged, "Object offset beyond the end of the file.");
    PdfScanner scanner(view(), static_cast<size_t>(offset), &containerScratch_);
    auto number = asShared<PdfNumber>(scanner.parseValue(0));
    auto generation = asShared<PdfNumber>(scanner.parseValue(0));
    if (!number || !generation) throw UserMessageError(ErrorKind::damaged, "Bad object header.");
    scanner.expectKeyword("obj");
    if (expectedNumber && number->integerPart() != *expectedNumber)
        throw MisplacedObjectError(*expectedNumber);
    PdfObjectPtr value = scanner.parseValue(0);
    highestReference_ = std::max(highestReference_, scanner.highestReference());
    auto dict = asShared<PdfDict>(value);
    if (!dict) return value;
    auto keyword = scanner.peekToken();
    if (!keyword || *keyword != "stream") return value;
    scanner.nextToken();
    size_t start = scanner.position();
    // After the stream keyword, a CR, an LF or CR LF is skipped before the data begins.
    if (start < bytes_.size() && view()[start] == '\r') ++start;
    if (start < bytes_.size() && view()[start] == '\n') ++start;
    size_t end = findStreamEnd(start, declaredStreamLength(*dict, number->integerPart()));
    return std::make_shared<PdfStream>(dict, std::string(view().substr(start, end - start)));
}

int64_t PdfDocument::nextObjectNumber() const {
    // Past every number the file defines or names. The trailer's Size is not
    // trusted: a crafted one would push new numbers past the largest number
    // readers accept, while the numbers below it that no entry lists are free.
    // A reference to an object the file never defines means nothing, and must
    // not come to name a new one; references past the largest number readers
    // accept name nothing either way, and new objects never reach them.
    int64_t highest = highestReference_ <= kLargestObjectNumber ? std::max(highestEntry_, highestReference_)
                                                                : highestEntry_;
    // For example, entries up to 120 and references up to 130 give 131; a reference to 9,000,000
    // is ignored and gives 121. A highest number at the int64 maximum is returned unchanged
    // instead of overflowing.
    return highest == std::numeric_limits<int64_t>::max() ? highest : highest + 1;
}

// A number with no entry counts as generation 0.
int64_t PdfDocument::generationOf(int64_t number) const {
    const XrefEntry* found = entry(number);
    return found ? found->generation : 0;
}

}  // namespace quillet
