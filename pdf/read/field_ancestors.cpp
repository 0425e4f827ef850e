/*
 * Climbs a field's Parent links, collecting each parent's value and dictionary nearest first,
 * until a parent is no dictionary, repeats an object number, or would exceed `limit`.
 */
#include "pdf/read/field_ancestors.h"

#include <algorithm>

namespace quillet {

FieldAncestors ancestorChain(PdfDocument& document, const PdfObjectPtr& node, std::shared_ptr<PdfDict> dict,
                             int limit) {
    FieldAncestors ancestors;
    // Chains are short: a list searched in turn is cheaper than a set.
    std::vector<int64_t> seen;
    if (auto* ref = as<PdfRef>(node)) seen.push_back(ref->number);
    while (dict) {
        PdfObjectPtr parent = dict->get("Parent");
        auto parentDict = asShared<PdfDict>(document.resolve(parent));
        if (!parentDict) break;
        if (auto* ref = as<PdfRef>(parent)) {
            if (std::find(seen.begin(), seen.end(), ref->number) != seen.end()) {
                ancestors.ring = true;
                break;
            }
            seen.push_back(ref->number);
        }
        // This is checked only after a further parent is found: exactly `limit` ancestors leave
        // cut false, and a limit of 0 returns none, marking cut if any parent exists.
        if (static_cast<int>(ancestors.chain.size()) == limit) {
            ancestors.cut = true;
            break;
        }
        ancestors.chain.push_back({parent, parentDict});
        dict = std::move(parentDict);
    }
    return ancestors;
}

}  // namespace quillet
