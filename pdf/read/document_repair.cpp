#include "pdf/read/document_repair.h"

#include <algorithm>
#include <optional>

#include "errors/user_message_error.h"
#include "pdf/read/object_header_scan.h"
#include "pdf/read/pdf_scanner.h"

namespace quillet {

namespace {

// Where an object found by the scan lies: from its header to the next header
// (or the end of the file). Parsing within these bounds, and only the objects
// whose text can matter, keeps the repair linear in the file's size whatever
// the objects hold (an unclosed string, say, would otherwise be read to the
// end of the file once per object).
struct FoundObject {
    size_t offset;
    size_t end;
};

bool mentions(std::string_view bytes, const FoundObject& object, std::string_view text) {
    return bytes.substr(object.offset, object.end - object.offset).find(text) != std::string_view::npos;
}

// The object's value, its dictionary read no further than its own span; null
// when it cannot be read there.
PdfObjectPtr valueWithinSpan(std::string_view bytes, const FoundObject& object) {
    try {
        PdfScanner scanner(bytes.substr(0, object.end), object.offset);
        scanner.parseValue(0);
        scanner.parseValue(0);
        scanner.expectKeyword("obj");
        return scanner.parseValue(0);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<PdfDict> lastUsableTrailer(std::string_view bytes) {
    const std::vector<size_t> starts = findTrailerDictionaries(bytes);
    for (size_t i = starts.size(); i-- > 0;) {
        size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        try {
            PdfScanner scanner(bytes.substr(0, end), starts[i]);
            auto dict = asShared<PdfDict>(scanner.parseValue(0));
            if (dict && as<PdfRef>(dict->get("Root"))) return dict;
        } catch (const std::exception&) {
            // A damaged trailer is simply not a candidate.
        }
    }
    return nullptr;
}

void addObjectStreamMembers(PdfDocument& document, int64_t streamNumber) {
    try {
        auto index = document.loadObjectStream(streamNumber);
        for (size_t i = 0; i < index->count(); ++i) {
            XrefEntry entry;
            entry.offset = 0;
            entry.streamNumber = streamNumber;
            entry.indexInStream = static_cast<int64_t>(i);
            document.addEntryIfMissing(index->numberAt(i), entry);
        }
    } catch (const std::exception&) {
        // An unreadable object stream contributes nothing.
    }
}

// The headers in file order, searched for the span of the object that an
// entry of the rebuilt table names.
class ObjectSpans {
public:
    ObjectSpans(std::vector<ObjectHeaderMatch> headers, size_t fileSize)
        : headers_(std::move(headers)), fileSize_(fileSize) {}

    const std::vector<ObjectHeaderMatch>& headers() const { return headers_; }

    std::optional<FoundObject> of(const XrefEntry& entry) const {
        if (entry.streamNumber || entry.offset < 0) return std::nullopt;
        auto offset = static_cast<size_t>(entry.offset);
        auto next =
            std::upper_bound(headers_.begin(), headers_.end(), offset,
                             [](size_t at, const ObjectHeaderMatch& header) { return at < header.offset; });
        return FoundObject{offset, next == headers_.end() ? fileSize_ : next->offset};
    }

private:
    std::vector<ObjectHeaderMatch> headers_;
    size_t fileSize_;
};

// A dictionary that can be had cheaply and says `text`: objects in the file
// are read within their spans and only when they mention it.
PdfObjectPtr candidateValue(PdfDocument& document, const ObjectSpans& spans, int64_t number,
                            std::string_view text) {
    const XrefEntry* entry = document.entry(number);
    if (!entry) return nullptr;
    if (entry->streamNumber) return document.tryGetObject(number);
    auto object = spans.of(*entry);
    if (!object || !mentions(document.view(), *object, text)) return nullptr;
    return valueWithinSpan(document.view(), *object);
}

std::shared_ptr<PdfDict> catalogTrailer(PdfDocument& document, const ObjectSpans& spans) {
    const std::vector<int64_t> numbers = document.entryOrder();
    for (int64_t number : numbers) {
        auto dict = asShared<PdfDict>(candidateValue(document, spans, number, "/Catalog"));
        if (dict && isName(dict->get("Type"), "Catalog")) {
            auto trailer = std::make_shared<PdfDict>();
            trailer->set("Root", std::make_shared<PdfRef>(number, document.generationOf(number)));
            return trailer;
        }
    }
    return nullptr;
}

}  // namespace

void repairDocument(PdfDocument& document) {
    document.repaired = true;
    document.clearEntries();
    document.clearObjectCache();
    const ObjectSpans spans(findObjectHeaders(document.view()), document.view().size());
    document.reserveEntries(spans.headers().size());
    for (const auto& header : spans.headers()) {
        XrefEntry entry;
        entry.offset = static_cast<int64_t>(header.offset);
        entry.generation = header.generation;
        document.replaceEntry(header.number, entry);
    }
    std::shared_ptr<PdfDict> candidate = lastUsableTrailer(document.view());

    // Object streams add entries as the loop goes: only those found by the scan are looked at.
    for (size_t i = 0, found = document.entryOrder().size(); i < found; ++i) {
        const int64_t number = document.entryOrder()[i];
        const FoundObject object = *spans.of(*document.entry(number));
        bool objectStream = mentions(document.view(), object, "/ObjStm");
        bool xrefStream = !candidate && mentions(document.view(), object, "/XRef");
        if (!objectStream && !xrefStream) continue;
        auto dict = asShared<PdfDict>(valueWithinSpan(document.view(), object));
        if (!dict) continue;
        if (objectStream && isName(dict->get("Type"), "ObjStm")) addObjectStreamMembers(document, number);
        if (xrefStream && isName(dict->get("Type"), "XRef") && as<PdfRef>(dict->get("Root")))
            candidate = dict->copy();
    }
    if (!candidate) candidate = catalogTrailer(document, spans);
    if (!candidate) throw UserMessageError(ErrorKind::damaged, "This PDF is damaged beyond repair.");

    document.trailer = candidate->copy();
    document.trailer->erase("Prev");
    document.startxrefOffset = 0;
    document.usesXrefStream = false;
}

}  // namespace quillet
