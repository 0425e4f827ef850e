#include "pdf/write/kept_fields.h"

#include <map>

#include "pdf/read/document_signatures.h"
#include "pdf/read/field_ancestors.h"
#include "pdf/read/field_catalogue.h"

namespace quillet {

namespace {

class DrawnFieldPruning {
public:
    DrawnFieldPruning(PdfDocument& document, PdfUpdate& update, WidgetKeys kept)
        : document_(document), update_(update), kept_(std::move(kept)) {}

    // Whether the node leads to a kept field; its Kids lose the kids that do
    // not when some do. Each node is judged once; a ring or a tree deeper
    // than field trees go leads nowhere.
    bool leadsToKept(const PdfObjectPtr& node, int depth) {
        auto* ref = as<PdfRef>(node);
        if (!ref) return true;
        const std::pair<int64_t, int64_t> key{ref->number, ref->generation};
        if (kept_.count(key)) return true;
        if (auto judged = judged_.find(key); judged != judged_.end()) return judged->second;
        judged_[key] = false;
        if (depth > kMaxFieldTreeDepth) return false;
        auto dict = asShared<PdfDict>(document_.resolve(node));
        auto* kids = dict ? as<PdfArray>(document_.resolve(dict->get("Kids"))) : nullptr;
        if (!kids) return false;
        std::vector<PdfObjectPtr> leading;
        for (const PdfObjectPtr& kid : kids->items)
            if (leadsToKept(kid, depth + 1)) leading.push_back(kid);
        if (!leading.empty() && leading.size() < kids->items.size()) {
            auto replacement = dict->copy();
            replacement->set("Kids", std::make_shared<PdfArray>(leading));
            update_.replaceObject(*ref, replacement);
        }
        return judged_[key] = !leading.empty();
    }

private:
    PdfDocument& document_;
    PdfUpdate& update_;
    WidgetKeys kept_;
    std::map<std::pair<int64_t, int64_t>, bool> judged_;
};

}  // namespace

bool keptAsItIs(const FormField& field) {
    return isSignedField(field) || field.lockedBySignature;
}

WidgetKeys keptWidgets(const std::vector<FormField>& fields) {
    WidgetKeys kept;
    for (const FormField& field : fields) {
        if (!keptAsItIs(field)) continue;
        for (const FieldObject& object : objectsOf(field)) {
            if (object.ref) kept.insert({object.ref->number, object.ref->generation});
            for (const WidgetAnnotation& widget : object.widgets)
                if (widget.ref) kept.insert({widget.ref->number, widget.ref->generation});
        }
    }
    return kept;
}

std::vector<PdfObjectPtr> keptFieldRoots(PdfDocument& document, const std::vector<FormField>& fields) {
    std::vector<PdfObjectPtr> roots;
    WidgetKeys listed;
    for (const FormField& field : fields) {
        if (!keptAsItIs(field)) continue;
        for (const FieldObject& object : objectsOf(field)) {
            if (!object.ref) continue;
            const FieldAncestors ancestors =
                ancestorChain(document, object.ref, object.dict, kMaxFieldTreeDepth);
            PdfObjectPtr root = ancestors.chain.empty() ? object.ref : ancestors.chain.back().node;
            auto* ref = as<PdfRef>(root);
            if (ref && listed.insert({ref->number, ref->generation}).second) roots.push_back(root);
        }
    }
    return roots;
}

void pruneDrawnFields(PdfDocument& document, PdfUpdate& update, const std::vector<FormField>& fields) {
    DrawnFieldPruning pruning(document, update, keptWidgets(fields));
    for (const PdfObjectPtr& root : keptFieldRoots(document, fields)) pruning.leadsToKept(root, 0);
}

}  // namespace quillet
