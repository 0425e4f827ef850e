// The incremental layout: after the opened bytes, the new and replaced
// objects and a cross-reference section for them.
#include <algorithm>
#include <vector>

#include "pdf/write/object_layout.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

namespace {

// Keys of the old trailer (or cross-reference stream) that the new one must not carry.
constexpr std::string_view kDroppedTrailerKeys[] = {"Prev",   "XRefStm",     "Type",   "W",    "Index",
                                                    "Filter", "DecodeParms", "Length", "Size", "DL"};
// Each cross-reference stream row is 7 bytes: a 1-byte type, a 4-byte offset and a 2-byte
// generation, all big-endian.
constexpr int64_t kXrefStreamWidths[] = {1, 4, 2};

using Entry = XrefTableEntry;

// Copies the opened trailer except the keys that describe the old section, so any other key, such
// as Root, carries over unchanged. Size and Prev are then set anew, with Prev pointing at the
// previous section so a reader can follow the chain back.
std::shared_ptr<PdfDict> newTrailer(const PdfDocument& document, int64_t size) {
    auto trailer = std::make_shared<PdfDict>();
    for (const auto& [key, value] : document.trailer->entries()) {
        bool dropped = false;
        for (std::string_view droppedKey : kDroppedTrailerKeys) dropped = dropped || key == droppedKey;
        if (!dropped) trailer->set(key, value);
    }
    trailer->set("Size", std::make_shared<PdfNumber>(size));
    trailer->set("Prev", std::make_shared<PdfNumber>(document.startxrefOffset));
    return trailer;
}

void appendBigEndian(std::string& data, uint64_t value, int64_t width) {
    // Writes the low `width` bytes of the value, most significant first. For example, 0x12345 with
    // width 4 gives 00 01 23 45.
    for (int64_t i = width - 1; i >= 0; --i) data += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `base` is the offset in the copy at which `out` begins.
void writeXrefStream(std::string& out, size_t base, std::vector<Entry> entries, const PdfDict& trailer,
                     int64_t number, int64_t size) {
    // The stream lists itself too. Its offset is where writeIndirectObject will start it, since
    // nothing is appended to out before then.
    entries.push_back({number, 0, base + out.size()});
    std::string data;
    for (const Entry& entry : entries) {
        // Every row has type 1, meaning an object in use at the given offset.
        appendBigEndian(data, 1, kXrefStreamWidths[0]);
        appendBigEndian(data, entry.offset, kXrefStreamWidths[1]);
        appendBigEndian(data, static_cast<uint64_t>(entry.generation), kXrefStreamWidths[2]);
    }
    auto dict = trailer.copy();
    dict->set("Type", std::make_shared<PdfName>("XRef"));
    // Size must cover the stream's own number. With a size of 23 and the stream numbered 23, Size
    // becomes 24.
    dict->set("Size", std::make_shared<PdfNumber>(std::max(number + 1, size)));
    auto widths = std::make_shared<PdfArray>();
    for (int64_t width : kXrefStreamWidths) widths->items.push_back(std::make_shared<PdfNumber>(width));
    dict->set("W", widths);
    auto index = std::make_shared<PdfArray>();
    // Rows carry no object numbers, so Index maps them to numbers by runs of consecutive numbers.
    // Each run is written as first and count, in the same order as the rows.
    for (auto [first, count] : consecutiveRuns(entries)) {
        index->items.push_back(std::make_shared<PdfNumber>(first));
        index->items.push_back(std::make_shared<PdfNumber>(count));
    }
    dict->set("Index", index);
    writeIndirectObject(out, number, 0, std::make_shared<PdfStream>(dict, std::move(data)));
}

}  // namespace

std::string writeIncrementalUpdate(const PdfUpdate& update) {
    const PdfDocument& document = update.document();
    const std::string_view original = document.bytes();
    // An opened file that does not end in a line break gets one, so the first new object starts on
    // its own line. The offsets below include that byte.
    const bool needsBreak = !original.empty() && original.back() != '\n' && original.back() != '\r';
    // Offsets count from the start of the copy, which begins with the opened bytes.
    const size_t base = original.size();
    std::string tail = needsBreak ? "\n" : "";
    std::vector<Entry> entries;
    // Each offset is taken just before its object is written, and it counts from the start of the
    // whole file, not the tail.
    for (const auto& [number, stored] : update.objects()) {
        entries.push_back({number, stored.generation, base + tail.size()});
        writeIndirectObject(tail, number, stored.generation, stored.value);
    }
    // The new Size is the larger of the two next numbers, so it covers both the old objects and
    // any the update added.
    const int64_t size = std::max(document.nextObjectNumber(), update.nextNumber());
    auto trailer = newTrailer(document, size);
    // This is taken before the section is written, because startxref must point at the section's
    // first byte.
    const size_t sectionOffset = base + tail.size();
    if (document.usesXrefStream) {
        // The stream is itself an object, numbered with the update's next number. Its dictionary
        // doubles as the trailer, so only startxref follows it.
        writeXrefStream(tail, base, std::move(entries), *trailer, update.nextNumber(), size);
        tail += "startxref\n" + std::to_string(sectionOffset) + "\n%%EOF\n";
    } else {
        writeXrefTable(tail, entries, false);
        writeTrailer(tail, trailer, sectionOffset);
    }

    // Only the appended part is returned. The caller writes it after the opened bytes, which all
    // the offsets assume.
    return tail;
}

}  // namespace quillet
