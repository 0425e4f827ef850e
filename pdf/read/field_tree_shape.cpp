#include "pdf/read/field_tree_shape.h"

#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pdf/read/page_tree.h"

namespace quillet {

namespace {

// Deeper trees are cut off by the field catalogue anyway.
constexpr int kMaxDepthLooked = 32;
// A node reached twice shows within the first few dozen nodes of a depth-first
// walk; large honest forms (tens of thousands of nodes) are not read whole
// just to find none.
constexpr size_t kMaxNodesLooked = 2000;

bool repeats(PdfDocument& document) {
    auto acroForm = asShared<PdfDict>(document.resolve(catalog(document)->get("AcroForm")));
    if (!acroForm) return false;
    auto fields = asShared<PdfArray>(document.resolve(acroForm->get("Fields")));
    if (!fields) return false;
    std::unordered_set<int64_t> seen;
    std::vector<std::pair<PdfObjectPtr, int>> pending;
    // Pushed last to first, so that the walk meets nodes in the catalogue's
    // order and mostly reads objects the catalogue has already read.
    for (auto item = fields->items.rbegin(); item != fields->items.rend(); ++item)
        pending.emplace_back(*item, 0);
    for (size_t looked = 0; !pending.empty() && looked < kMaxNodesLooked; ++looked) {
        auto [node, depth] = std::move(pending.back());
        pending.pop_back();
        // A direct dictionary stands in one place only; its kids may not.
        if (auto* ref = as<PdfRef>(node); ref && !seen.insert(ref->number).second) return true;
        if (depth >= kMaxDepthLooked) continue;
        auto dict = asShared<PdfDict>(document.resolve(node));
        if (!dict) continue;
        auto kids = asShared<PdfArray>(document.resolve(dict->get("Kids")));
        if (!kids) continue;
        for (auto kid = kids->items.rbegin(); kid != kids->items.rend(); ++kid)
            pending.emplace_back(*kid, depth + 1);
    }
    return false;
}

}  // namespace

bool fieldTreeRepeatsNodes(PdfDocument& document) {
    try {
        return repeats(document);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace quillet
