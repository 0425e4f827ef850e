/*
 * Picks out the form fields that must stay untouched, namely those isSignedField accepts or that
 * are lockedBySignature, and reports them two ways. One is the set of their field and widget
 * objects by number and generation. The other is the distinct roots of their field trees, found by
 * walking each object's ancestor chain.
 */
#include "pdf/write/kept_fields.h"

#include "pdf/read/document_signatures.h"
#include "pdf/read/field_ancestors.h"
#include "pdf/read/field_catalogue.h"

namespace quillet {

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
            // An object with no ancestors is its own root. The listed set keeps a root shared by
            // several kept fields from being returned more than once.
            PdfObjectPtr root = ancestors.chain.empty() ? object.ref : ancestors.chain.back().node;
            auto* ref = as<PdfRef>(root);
            if (ref && listed.insert({ref->number, ref->generation}).second) roots.push_back(root);
        }
    }
    return roots;
}

}  // namespace quillet
