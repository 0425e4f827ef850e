/*
 * Loads a PDF's cross-reference sections into the document. findStartxref gives the newest
 * section's offset, and readXrefChain follows each section's Prev link back to older ones.
 * readSection tells a classic "xref" table from a cross-reference stream by its first token, and
 * both kinds pass each entry to addEntryIfMissing, newest section first. The first section read
 * supplies the trailer, and a classic section's XRefStm stream is read right after that section.
 * Malformed counts, widths, offsets or loops end the read with an error.
 */
#include "pdf/read/xref_reader.h"

#include <algorithm>
#include <set>
#include <string>

#include "pdf/read/pdf_errors.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/stream_decoder.h"

namespace quillet {

namespace {

constexpr std::string_view kStartxref = "startxref";
constexpr size_t kXrefEntryLength = 18;

// One read section: its trailer or stream dictionary, and whether it came from a stream, which
// decides whether XRefStm is looked for.
struct Section {
    std::shared_ptr<PdfDict> dict;
    bool isStream = false;
};

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

int64_t digitsValue(std::string_view digits) {
    int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

int64_t findStartxref(const PdfDocument& document) {
    std::string_view bytes = document.view();
    // Only the last kStartxrefSearchWindow bytes are searched, and rfind takes the last occurrence
    // there, so a file with appended updates points at its newest section.
    size_t lowest = bytes.size() > kStartxrefSearchWindow ? bytes.size() - kStartxrefSearchWindow : 0;
    size_t at = bytes.substr(lowest).rfind(kStartxref);
    if (at == std::string_view::npos) throw UserMessageError(ErrorKind::damaged, "No startxref.");
    PdfScanner scanner(bytes, lowest + at + kStartxref.size());
    auto token = scanner.peekToken();
    auto offset = token ? parseIntegerToken(*token) : std::nullopt;
    // Offset 0 and offsets at or past the end of the file are refused.
    if (!offset || *offset <= 0 || *offset >= static_cast<int64_t>(bytes.size()))
        throw UserMessageError(ErrorKind::damaged, "Bad startxref.");
    return *offset;
}

// Matches "(\d{10}) (\d{5}) ([nf])" at the start of the entry.
bool readClassicEntry(std::string_view entry, int64_t& offset, int64_t& generation, char& type) {
    // Only 18 bytes are examined: ten offset digits, a space, five generation digits, a space and
    // the type letter; the entry's line ending is passed over by skipSpace before the next entry.
    if (entry.size() < kXrefEntryLength || entry[10] != ' ' || entry[16] != ' ') return false;
    std::string_view offsetDigits = entry.substr(0, 10), generationDigits = entry.substr(11, 5);
    if (!allDigits(offsetDigits) || !allDigits(generationDigits)) return false;
    type = entry[17];
    if (type != 'n' && type != 'f') return false;
    offset = digitsValue(offsetDigits);
    generation = digitsValue(generationDigits);
    return true;
}

void readClassicSubsection(PdfDocument& document, PdfScanner& scanner) {
    auto first = asShared<PdfNumber>(scanner.parseValue(0));
    auto count = asShared<PdfNumber>(scanner.parseValue(0));
    if (!first || !count || count->integerPart() < 0 || count->integerPart() > kMaxXrefSubsectionCount)
        throw UserMessageError(ErrorKind::damaged, "Bad xref subsection.");
    const int64_t firstNumber = first->integerPart();
    int64_t lastNumber;
    // Checking first plus count once guarantees that firstNumber + i cannot overflow for any i in
    // the loop below.
    if (__builtin_add_overflow(firstNumber, count->integerPart(), &lastNumber))
        throw UserMessageError(ErrorKind::damaged, "Bad xref subsection.");
    std::string_view bytes = scanner.buffer();
    for (int64_t i = 0; i < count->integerPart(); ++i) {
        scanner.skipSpace();
        if (bytes.size() - scanner.position() < kXrefEntryLength)
            throw UserMessageError(ErrorKind::damaged, "Truncated xref.");
        int64_t offset, generation;
        char type;
        if (!readClassicEntry(bytes.substr(scanner.position(), kXrefEntryLength), offset, generation, type))
            throw UserMessageError(ErrorKind::damaged, "Bad xref entry.");
        XrefEntry entry;
        // Free entries ('f') keep offset -1, which with no stream number makes isFree true; their
        // offset digits are discarded.
        entry.offset = type == 'n' ? offset : -1;
        entry.generation = generation;
        document.addEntryIfMissing(firstNumber + i, entry);
        scanner.setPosition(scanner.position() + kXrefEntryLength);
    }
}

Section readClassicTable(PdfDocument& document, PdfScanner& scanner) {
    // Consumes the "xref" keyword that readSection only peeked at.
    scanner.nextToken();
    for (;;) {
        scanner.skipSpace();
        auto token = scanner.peekToken();
        // Subsections repeat until the "trailer" keyword; the dictionary after it is the section's
        // trailer.
        if (token && *token == "trailer") {
            scanner.nextToken();
            auto dict = asShared<PdfDict>(scanner.parseValue(0));
            if (!dict) throw UserMessageError(ErrorKind::damaged, "Bad trailer.");
            return {dict, false};
        }
        readClassicSubsection(document, scanner);
    }
}

uint64_t readField(std::string_view data, size_t at, int64_t width) {
    uint64_t value = 0;
    for (int64_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<size_t>(i)]);
    return value;
}

std::vector<int64_t> streamWidths(const PdfDict& dict) {
    auto* w = as<PdfArray>(dict.get("W"));
    if (!w) throw PdfStructureError("xref stream W is not an array");
    std::vector<int64_t> widths;
    for (const auto& item : w->items) {
        auto* number = as<PdfNumber>(item);
        if (!number) throw PdfStructureError("xref stream W holds a non-number");
        widths.push_back(number->integerPart());
    }
    if (widths.size() != 3) throw UserMessageError(ErrorKind::damaged, "Bad xref stream widths.");
    // The cap of kMaxXrefFieldWidth bytes keeps a field within the 64-bit value readField builds.
    for (int64_t width : widths)
        if (width < 0 || width > kMaxXrefFieldWidth)
            throw UserMessageError(ErrorKind::damaged, "Bad xref stream widths.");
    // Entries of zero bytes would let Size alone demand unbounded work.
    if (widths[0] + widths[1] + widths[2] == 0)
        throw UserMessageError(ErrorKind::damaged, "Bad xref stream widths.");
    return widths;
}

std::vector<std::pair<int64_t, int64_t>> streamSubsections(const PdfDict& dict) {
    auto* size = as<PdfNumber>(dict.get("Size"));
    if (!size) throw PdfStructureError("xref stream Size is not a number");
    auto* index = as<PdfArray>(dict.get("Index"));
    bool indexUsable = index && std::all_of(index->items.begin(), index->items.end(),
                                            [](const PdfObjectPtr& item) { return as<PdfNumber>(item); });
    // Without Index, or with any non-number in it, the whole range from 0 to Size forms one
    // subsection.
    if (!indexUsable) return {{0, size->integerPart()}};
    std::vector<std::pair<int64_t, int64_t>> pairs;
    // Index holds first-and-count pairs: [0 5 20 3] gives (0, 5) and (20, 3); an unpaired final
    // number is ignored.
    for (size_t i = 0; i + 1 < index->items.size(); i += 2)
        pairs.emplace_back(as<PdfNumber>(index->items[i])->integerPart(),
                           as<PdfNumber>(index->items[i + 1])->integerPart());
    return pairs;
}

void addStreamEntry(PdfDocument& document, int64_t number, uint64_t type, uint64_t field2, uint64_t field3) {
    XrefEntry entry;
    if (type == 1) {
        entry.offset = static_cast<int64_t>(field2);
        entry.generation = static_cast<int64_t>(field3);
    } else if (type == 2) {
        entry.streamNumber = static_cast<int64_t>(field2);
        entry.indexInStream = static_cast<int64_t>(field3);
        // Offset 0 marks an entry inside an object stream; the stream number keeps isFree false.
        entry.offset = 0;
    } else if (type == 0) {
        // Type 0 is a free entry: offset stays -1 and only the generation is kept.
        entry.generation = static_cast<int64_t>(field3);
    } else {
        return;
    }
    document.addEntryIfMissing(number, entry);
}

Section readXrefStream(PdfDocument& document, int64_t offset) {
    auto stream = asShared<PdfStream>(document.readObjectAt(offset));
    if (!stream || !isName(stream->dict->get("Type"), "XRef"))
        throw UserMessageError(ErrorKind::damaged, "Bad xref stream.");
    const PdfDict& dict = *stream->dict;
    std::string data = decodeStream({*stream, identityResolver, kXrefStreamDecodeLimit});
    auto widths = streamWidths(dict);
    const size_t entrySize = static_cast<size_t>(widths[0] + widths[1] + widths[2]);
    // at runs on across all subsections, since their entries lie back to back in the data.
    size_t at = 0;
    for (auto [first, count] : streamSubsections(dict)) {
        for (int64_t i = 0; i < count; ++i) {
            // Written as a subtraction so at + entrySize is never formed; at only grows after this
            // check passes, so it never passes data.size().
            if (data.size() - at < entrySize)
                throw UserMessageError(ErrorKind::damaged, "Truncated xref stream.");
            // A zero-width type field makes every entry type 1.
            uint64_t type = widths[0] == 0 ? 1 : readField(data, at, widths[0]);
            uint64_t field2 = readField(data, at + static_cast<size_t>(widths[0]), widths[1]);
            uint64_t field3 = readField(data, at + static_cast<size_t>(widths[0] + widths[1]), widths[2]);
            at += entrySize;
            int64_t number;
            if (__builtin_add_overflow(first, i, &number))
                throw UserMessageError(ErrorKind::damaged, "Bad xref stream.");
            addStreamEntry(document, number, type, field2, field3);
        }
    }
    return {stream->dict, true};
}

Section readSection(PdfDocument& document, int64_t offset) {
    if (offset < 0 || offset >= static_cast<int64_t>(document.bytes().size()))
        throw UserMessageError(ErrorKind::damaged, "Bad xref stream.");
    PdfScanner scanner(document.view(), static_cast<size_t>(offset));
    auto token = scanner.peekToken();
    if (token && *token == "xref") return readClassicTable(document, scanner);
    return readXrefStream(document, offset);
}

}  // namespace

void readXrefChain(PdfDocument& document) {
    const int64_t startxref = findStartxref(document);
    document.startxrefOffset = startxref;
    std::set<int64_t> seen;
    std::optional<int64_t> next = startxref;
    bool newest = true;
    while (next) {
        const int64_t offset = *next;
        // A revisited offset means Prev loops; more than kMaxXrefSections distinct offsets are
        // refused as well.
        if (!seen.insert(offset).second || seen.size() > kMaxXrefSections)
            throw UserMessageError(ErrorKind::damaged, "The cross-reference chain loops.");
        Section section = readSection(document, offset);
        // Only the first, newest section's dictionary becomes the trailer and decides
        // usesXrefStream.
        if (newest) {
            document.trailer = section.dict;
            document.usesXrefStream = section.isStream;
            newest = false;
        }
        if (!section.isStream) {
            // A hybrid file's XRefStm stream is read after its classic table; it is not added to
            // the visited set and its own Prev is not followed.
            if (auto* hybrid = as<PdfNumber>(section.dict->get("XRefStm")))
                readSection(document, hybrid->integerPart());
        }
        next.reset();
        // A missing or non-number Prev ends the chain.
        if (auto* prev = as<PdfNumber>(section.dict->get("Prev"))) next = prev->integerPart();
    }
}

}  // namespace quillet
