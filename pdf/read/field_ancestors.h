#pragma once

#include <memory>
#include <vector>

#include "pdf/read/pdf_document.h"

namespace quillet {

// One step up a field tree through Parent: the value as the child names it
// (a reference, or a dictionary written in place) and the dictionary.
struct FieldAncestor {
    PdfObjectPtr node;
    std::shared_ptr<PdfDict> dict;
};

struct FieldAncestors {
    std::vector<FieldAncestor> chain;  // parent first
    bool ring = false;                 // a Parent led back to a node already met
    bool cut = false;                  // more ancestors than asked for stood above
};

// The ancestors of the field `node` (whose dictionary is `dict`) through
// Parent, nearest first, at most `limit` of them. The climb ends at a Parent
// that is not a dictionary, at one that names a node met before (the chain
// then holds those before it), or past the limit.
FieldAncestors ancestorChain(PdfDocument& document, const PdfObjectPtr& node, std::shared_ptr<PdfDict> dict,
                             int limit);

}  // namespace quillet
