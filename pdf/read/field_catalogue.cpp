#include "pdf/read/field_catalogue.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "pdf/read/page_tree.h"
#include "pdf/read/pdf_errors.h"
#include "pdf/read/text_string.h"

namespace quillet {

namespace {

constexpr int64_t kFlagReadOnly = 1;
constexpr int64_t kFlagMultiline = 4096;
constexpr int64_t kFlagRadio = 32768;
constexpr int64_t kFlagPushButton = 65536;
constexpr int64_t kFlagCombo = 131072;
constexpr int64_t kFlagComb = 16777216;
constexpr int64_t kAnnotationHidden = 2;

// A number, or the fallback when the value is not given; another kind is a fault.
std::optional<int64_t> optionalInteger(const PdfObjectPtr& value) {
    if (!value || value->kind() == PdfKind::null) return std::nullopt;
    auto* number = as<PdfNumber>(value);
    if (!number) throw PdfStructureError("a field number of the wrong kind");
    return number->integerPart();
}

std::optional<FieldKind> kindOf(const PdfObjectPtr& type, int64_t flags) {
    auto* name = as<PdfName>(type);
    if (!name) {
        if (type && type->kind() != PdfKind::null) throw PdfStructureError("FT is not a name");
        return std::nullopt;
    }
    if (name->text == "Tx") return FieldKind::text;
    if (name->text == "Btn") {
        if (flags & kFlagPushButton) return FieldKind::push;
        if (flags & kFlagRadio) return FieldKind::radio;
        return FieldKind::checkbox;
    }
    if (name->text == "Ch") return (flags & kFlagCombo) ? FieldKind::combo : FieldKind::list;
    if (name->text == "Sig") return FieldKind::signature;
    return std::nullopt;
}

class FieldWalk {
public:
    explicit FieldWalk(PdfDocument& document) : document_(document) {}

    std::vector<FormField> run() {
        auto acroForm = asShared<PdfDict>(document_.resolve(catalog(document_)->get("AcroForm")));
        if (!acroForm) return {};
        mapAnnotationsToPages();
        auto* fields = as<PdfArray>(document_.resolve(acroForm->get("Fields")));
        if (!fields) return {};
        const std::vector<PdfObjectPtr> items = fields->items;
        for (const auto& item : items) visit(item, "", 0);
        return std::move(records_);
    }

private:
    void mapAnnotationsToPages() {
        const auto& list = pages(document_);
        for (size_t index = 0; index < list.size(); ++index) {
            auto* annots = as<PdfArray>(document_.resolve(list[index].dict->get("Annots")));
            if (!annots) continue;
            for (const auto& item : annots->items)
                if (auto* ref = as<PdfRef>(item)) annotationPage_[ref->number] = index;
        }
    }

    void visit(const PdfObjectPtr& node, const std::string& parentName, int depth) {
        if (depth > kMaxFieldTreeDepth || records_.size() > kMaxFieldRecords) return;
        if (auto* ref = as<PdfRef>(node))
            if (!visited_.insert(ref->number).second) return;
        auto dict = asShared<PdfDict>(document_.resolve(node));
        if (!dict) return;
        std::string name = parentName;
        if (dict->has("T")) {
            std::string partial = textOf(document_.resolve(dict->get("T")));
            name = parentName.empty() ? partial : parentName + "." + partial;
        }
        std::vector<PdfObjectPtr> children;
        if (auto* kids = as<PdfArray>(document_.resolve(dict->get("Kids")))) {
            for (const auto& kid : kids->items) {
                auto resolved = document_.resolve(kid);
                if (!resolved || resolved->kind() == PdfKind::null) continue;
                auto* kidDict = as<PdfDict>(resolved);
                if (!kidDict) throw PdfStructureError("a Kids item is not a dictionary");
                if (kidDict->has("T")) children.push_back(kid);
            }
        }
        if (!children.empty()) {
            for (const auto& child : children) visit(child, name, depth + 1);
            return;
        }
        if (auto record = terminalRecord(node, dict, name)) records_.push_back(std::move(*record));
    }

    std::optional<FormField> terminalRecord(const PdfObjectPtr& node, const std::shared_ptr<PdfDict>& dict,
                                            const std::string& name) {
        int64_t flags = optionalInteger(inheritedValue(document_, dict, "Ff")).value_or(0);
        auto kind = kindOf(inheritedValue(document_, dict, "FT"), flags);
        if (!kind) return std::nullopt;
        FormField field;
        field.fullName = name;
        field.kind = *kind;
        field.ref = asShared<PdfRef>(node);
        field.dict = dict;
        field.readOnly = flags & kFlagReadOnly;
        field.multiline = *kind == FieldKind::text && (flags & kFlagMultiline);
        field.comb = *kind == FieldKind::text && (flags & kFlagComb);
        field.maxLen = optionalInteger(inheritedValue(document_, dict, "MaxLen"));
        field.quadding = optionalInteger(inheritedValue(document_, dict, "Q")).value_or(0);
        std::vector<std::string> onStates = readWidgets(node, dict, field);
        readValue(dict, onStates, field);
        return field;
    }

    std::vector<std::string> readWidgets(const PdfObjectPtr& node, const std::shared_ptr<PdfDict>& dict,
                                         FormField& field) {
        std::vector<PdfObjectPtr> items;
        if (auto* kids = as<PdfArray>(document_.resolve(dict->get("Kids"))))
            items = kids->items;
        else
            items.push_back(node);
        std::vector<std::string> onStates;
        for (const auto& item : items) {
            auto widget = asShared<PdfDict>(document_.resolve(item));
            if (!widget) continue;
            auto ref = asShared<PdfRef>(item);
            field.widgets.push_back({ref, widget});
            if (optionalInteger(document_.resolve(widget->get("F"))).value_or(0) & kAnnotationHidden)
                field.hidden = true;
            collectOnStates(*widget, onStates);
            if (auto placement = placementOf(ref, *widget)) field.placements.push_back(*placement);
        }
        return onStates;
    }

    void collectOnStates(const PdfDict& widget, std::vector<std::string>& onStates) {
        auto* appearances = as<PdfDict>(document_.resolve(widget.get("AP")));
        if (!appearances) return;
        auto* normal = as<PdfDict>(document_.resolve(appearances->get("N")));
        if (!normal) return;
        for (const auto& [state, value] : normal->entries()) {
            std::string text = latin1ToUtf8(state);
            if (state != "Off" && std::find(onStates.begin(), onStates.end(), text) == onStates.end())
                onStates.push_back(text);
        }
    }

    std::optional<FieldPlacement> placementOf(const std::shared_ptr<PdfRef>& ref, const PdfDict& widget) {
        auto rect = document_.resolve(widget.get("Rect"));
        if (!ref) return std::nullopt;
        auto page = annotationPage_.find(ref->number);
        auto* array = as<PdfArray>(rect);
        if (page == annotationPage_.end() || !array || array->items.size() != 4) return std::nullopt;
        double c[4];
        for (size_t i = 0; i < 4; ++i) {
            auto value = document_.resolve(array->items[i]);
            if (!value || value->kind() == PdfKind::null) {
                c[i] = 0;
                continue;
            }
            auto* number = as<PdfNumber>(value);
            if (!number) throw PdfStructureError("a Rect item is not a number");
            c[i] = number->value();
        }
        const DisplayMatrix matrix = displayMatrix(pages(document_)[page->second]);
        auto [u0, v0] = userToDisplayed(matrix, std::min(c[0], c[2]), std::min(c[1], c[3]));
        auto [u1, v1] = userToDisplayed(matrix, std::max(c[0], c[2]), std::max(c[1], c[3]));
        return FieldPlacement{page->second, std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    }

    void readValue(const std::shared_ptr<PdfDict>& dict, const std::vector<std::string>& onStates, FormField& field) {
        auto value = inheritedValue(document_, dict, "V");
        switch (field.kind) {
            case FieldKind::checkbox:
            case FieldKind::radio: {
                field.options = onStates;
                auto* name = as<PdfName>(value);
                field.value = name && name->text != "Off" ? latin1ToUtf8(name->text) : std::string();
                break;
            }
            case FieldKind::combo:
            case FieldKind::list: {
                field.options = choiceOptions(dict);
                if (auto* array = as<PdfArray>(value); array && !array->items.empty())
                    value = document_.resolve(array->items.front());
                field.value = textOf(value);
                break;
            }
            default:
                field.value = textOf(value);
        }
    }

    std::vector<std::string> choiceOptions(const std::shared_ptr<PdfDict>& dict) {
        std::vector<std::string> options;
        auto* opt = as<PdfArray>(document_.resolve(inheritedValue(document_, dict, "Opt")));
        if (!opt) return options;
        for (const auto& item : opt->items) {
            auto resolved = document_.resolve(item);
            auto* pair = as<PdfArray>(resolved);
            options.push_back(pair && pair->items.size() >= 2 ? textOf(document_.resolve(pair->items[1]))
                                                              : textOf(resolved));
        }
        return options;
    }

    PdfDocument& document_;
    std::unordered_map<int64_t, size_t> annotationPage_;
    std::unordered_set<int64_t> visited_;
    std::vector<FormField> records_;
};

}  // namespace

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::text: return "text";
        case FieldKind::checkbox: return "checkbox";
        case FieldKind::radio: return "radio";
        case FieldKind::push: return "push";
        case FieldKind::combo: return "combo";
        case FieldKind::list: return "list";
        case FieldKind::signature: return "signature";
    }
    return "text";
}

PdfObjectPtr inheritedValue(PdfDocument& document, const std::shared_ptr<PdfDict>& field, std::string_view key) {
    std::shared_ptr<PdfDict> current = field;
    for (int step = 0; step < kMaxInheritanceSteps && current; ++step) {
        if (current->has(key)) return document.resolve(current->get(key));
        current = asShared<PdfDict>(document.resolve(current->get("Parent")));
    }
    return nullptr;
}

std::vector<FormField> collectFields(PdfDocument& document) { return FieldWalk(document).run(); }

}  // namespace quillet
