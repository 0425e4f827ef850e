// The layout after a repair: every object reachable from Root and Info,
// renumbered from 1, in a complete new file with one classic table.
#include <deque>
#include <unordered_map>

#include "pdf/write/object_layout.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

namespace {

// Maps old object numbers to new ones in the order they are first met, and queues the old numbers
// still to be written, so writeFullFile walks everything reachable breadth-first.
class Renumbering {
public:
    // The new number of an old one; numbers met for the first time are queued.
    int64_t newNumber(int64_t old) {
        // The new number is the map's size plus one, read before the insertion: the first number
        // met gets 1, the second gets 2, and so on. New numbers stay dense and follow the order in
        // which numbers leave the queue.
        auto [it, inserted] = map_.emplace(old, static_cast<int64_t>(map_.size()) + 1);
        if (inserted) queue_.push_back(old);
        return it->second;
    }
    bool hasQueued() const { return !queue_.empty(); }
    int64_t takeQueued() {
        int64_t old = queue_.front();
        queue_.pop_front();
        return old;
    }

    // A copy with every reference, at any depth, pointing to its new number.
    PdfObjectPtr renumbered(const PdfObjectPtr& value) {
        if (!value) return value;
        switch (value->kind()) {
            case PdfKind::ref:
                // Every reference gets generation 0, because the new file holds one object per
                // number.
                return std::make_shared<PdfRef>(newNumber(as<PdfRef>(value)->number), 0);
            case PdfKind::array: {
                auto copy = std::make_shared<PdfArray>();
                for (const auto& item : as<PdfArray>(value)->items) copy->items.push_back(renumbered(item));
                return copy;
            }
            case PdfKind::dict:
                return renumberedDict(*as<PdfDict>(value));
            case PdfKind::stream: {
                auto* stream = as<PdfStream>(value);
                return std::make_shared<PdfStream>(renumberedDict(*stream->dict), stream->data);
            }
            default:
                return value;
        }
    }

private:
    std::shared_ptr<PdfDict> renumberedDict(const PdfDict& dict) {
        auto copy = std::make_shared<PdfDict>();
        for (const auto& [key, item] : dict.entries()) copy->set(key, renumbered(item));
        return copy;
    }

    std::unordered_map<int64_t, int64_t> map_;
    std::deque<int64_t> queue_;
};

}  // namespace

std::string writeFullFile(const PdfUpdate& update) {
    PdfDocument& document = update.document();
    std::string out(kPdfFileHeader);
    Renumbering numbers;
    auto* root = as<PdfRef>(document.trailer->get("Root"));
    // Root is registered first, so it takes number 1, which the trailer below relies on; Info,
    // when present, takes the next number.
    if (root) numbers.newNumber(root->number);
    auto* info = as<PdfRef>(document.trailer->get("Info"));
    const int64_t infoNumber = info ? numbers.newNumber(info->number) : 0;

    std::vector<XrefTableEntry> entries;
    while (numbers.hasQueued()) {
        const int64_t old = numbers.takeQueued();
        // An object changed or added in this update takes the place of the parsed document's
        // object with the same number.
        auto stored = update.objects().find(old);
        PdfObjectPtr value =
            stored != update.objects().end() ? stored->second.value : document.getObject(old);
        PdfObjectPtr copy = numbers.renumbered(value);
        // Objects leave the queue in the order they were numbered, so this count equals the number
        // renumbered() gave the object.
        const auto number = static_cast<int64_t>(entries.size()) + 1;
        entries.push_back({number, 0, out.size()});
        writeIndirectObject(out, number, 0, copy);
    }

    const size_t xref = out.size();
    // Size is one past the highest object number, because it also counts object 0.
    const size_t count = entries.size() + 1;
    writeXrefTable(out, entries, true);
    auto trailer = std::make_shared<PdfDict>();
    trailer->set("Size", std::make_shared<PdfNumber>(static_cast<int64_t>(count)));
    trailer->set("Root", std::make_shared<PdfRef>(1, 0));
    if (info) trailer->set("Info", std::make_shared<PdfRef>(infoNumber, 0));
    writeTrailer(out, trailer, xref);
    return out;
}

}  // namespace quillet
