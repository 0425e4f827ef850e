/*
 * Builds the list of terminal form fields from the AcroForm. FieldWalk first maps each annotation
 * object to the pages whose Annots list it. It then descends the Fields tree, turning each
 * terminal node into a FieldRecord that holds its kind, flags, full name, widgets, page placements
 * and value. Widgets on pages that the tree never reached are then traced up through Parent to
 * their highest unvisited ancestor and walked from there; a malformed one is dropped along with
 * the records it added. The visited and reached sets, shared by both passes, let the page pass
 * skip what the tree already took, and groupByName finally joins records of one full name.
 */
#include "pdf/read/field_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "pdf/read/field_ancestors.h"
#include "pdf/read/field_grouping.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/pdf_errors.h"
#include "pdf/read/text_string.h"

namespace quillet {

namespace {

// These are single-bit masks tested against the Ff integer, which may be inherited from ancestors;
// kAnnotationHidden is instead tested against each widget's own F entry.
constexpr int64_t kFlagReadOnly = 1;
constexpr int64_t kFlagRequired = 2;
constexpr int64_t kFlagMultiline = 4096;
constexpr int64_t kFlagRadio = 32768;
constexpr int64_t kFlagPushButton = 65536;
constexpr int64_t kFlagCombo = 131072;
constexpr int64_t kFlagComb = 16777216;
constexpr int64_t kAnnotationHidden = 2;

// A number, or the fallback when the value is not given; another kind is a fault.
std::optional<int64_t> optionalInteger(const PdfObjectPtr& value) {
    // A missing entry and an explicit null both give nothing, so callers can apply value_or; a
    // string or name here throws rather than being read as zero.
    if (!value || value->kind() == PdfKind::null) return std::nullopt;
    auto* number = as<PdfNumber>(value);
    if (!number) throw PdfStructureError("a field number of the wrong kind");
    return number->integerPart();
}

std::optional<FieldKind> kindOf(const PdfObjectPtr& type, int64_t flags) {
    auto* name = as<PdfName>(type);
    if (!name) {
        // A missing or null FT gives nothing and the node is skipped, while an FT of another kind
        // throws.
        if (type && type->kind() != PdfKind::null) throw PdfStructureError("FT is not a name");
        return std::nullopt;
    }
    if (name->text == "Tx") return FieldKind::text;
    if (name->text == "Btn") {
        // The push-button bit is tested before the radio bit, so a Btn with both is a push button;
        // a Btn with neither is a checkbox.
        if (flags & kFlagPushButton) return FieldKind::push;
        if (flags & kFlagRadio) return FieldKind::radio;
        return FieldKind::checkbox;
    }
    if (name->text == "Ch") return (flags & kFlagCombo) ? FieldKind::combo : FieldKind::list;
    if (name->text == "Sig") return FieldKind::signature;
    // Any other FT name also gives nothing, and addRecord then keeps no record.
    return std::nullopt;
}

// A checkbox's or radio's widget as its appearances tell: the on-states it
// has and the state it shows (AS).
struct WidgetStates {
    std::vector<std::string> on;
    std::string shown;
};

// One instance serves one run: run moves records_ out, and the sets fill up across the Fields walk
// and the page walk.
class FieldWalk {
public:
    explicit FieldWalk(PdfDocument& document) : document_(document) {}

    std::vector<FormField> run() {
        auto acroForm = asShared<PdfDict>(document_.resolve(catalog(document_)->get("AcroForm")));
        // Without an AcroForm dictionary there are no fields, and the pages are not even mapped.
        if (!acroForm) return {};
        // This must precede the walk, because addPlacements looks each widget up in
        // annotationPages_.
        mapAnnotationsToPages();
        if (auto* fields = as<PdfArray>(document_.resolve(acroForm->get("Fields")))) {
            const std::vector<PdfObjectPtr> items = fields->items;
            for (const auto& item : items) visit(item, 0);
        }
        // This runs after the Fields walk so that visited_ and reachedWidgets_ already hold
        // everything the tree reached.
        visitUnreachedWidgets();
        return groupByName(std::move(records_));
    }

private:
    void mapAnnotationsToPages() {
        const auto& list = pages(document_);
        for (size_t index = 0; index < list.size(); ++index) {
            auto* annots = as<PdfArray>(document_.resolve(list[index].dict->get("Annots")));
            if (!annots) continue;
            for (const auto& item : annots->items) {
                auto* ref = as<PdfRef>(item);
                if (!ref) continue;
                std::vector<size_t>& shownOn = annotationPages_[ref->number];
                // The back() check drops repeats within one page. For example, ref 12 listed twice
                // on page 0 and once on page 3 maps to {0, 3}. Annotations written in place have
                // no number and get no placement.
                if (shownOn.empty() || shownOn.back() != index) shownOn.push_back(index);
            }
        }
    }

    void visit(const PdfObjectPtr& node, int depth) {
        // The record cap uses >, so one record past kMaxFieldRecords can be added before further
        // nodes are ignored; depth counts levels below where the walk started.
        if (depth > kMaxFieldTreeDepth || records_.size() > kMaxFieldRecords) return;
        // A node's number is claimed on entry, so a node listed twice or a Kids loop is walked
        // once; dictionaries written in place have no number and are not tracked.
        if (auto* ref = as<PdfRef>(node))
            if (!visited_.insert(ref->number).second) return;
        auto dict = asShared<PdfDict>(document_.resolve(node));
        if (!dict) return;
        auto* kids = as<PdfArray>(document_.resolve(dict->get("Kids")));
        if (!kids) {
            // Without Kids the node is a field merged with its widget, so it is its own only
            // widget.
            addRecord(node, dict, {node});
            return;
        }
        std::vector<PdfObjectPtr> children, widgets;
        sortKids(*kids, depth, children, widgets);
        // A node gets a record when it has widget kids, or when no kid is a named field (Kids
        // holding only nulls gives a record without widgets); a node whose kids are all named
        // fields is only a branch.
        if (children.empty() || !widgets.empty()) addRecord(node, dict, widgets);
        for (const auto& child : children) visit(child, depth + 1);
    }

    // Named kids are fields of their own; an unnamed kid with kids of its own
    // stands for those kids; the other kids are the field's widgets.
    void sortKids(const PdfArray& kids, int depth, std::vector<PdfObjectPtr>& children,
                  std::vector<PdfObjectPtr>& widgets) {
        for (const auto& kid : kids.items) {
            auto resolved = document_.resolve(kid);
            // Null or unresolved kids are skipped, while any other non-dictionary throws.
            if (!resolved || resolved->kind() == PdfKind::null) continue;
            auto* kidDict = as<PdfDict>(resolved);
            if (!kidDict) throw PdfStructureError("a Kids item is not a dictionary");
            if (kidDict->has("T")) {
                children.push_back(kid);
                continue;
            }
            auto grandKids = asShared<PdfArray>(document_.resolve(kidDict->get("Kids")));
            if (!grandKids || grandKids->items.empty()) {
                widgets.push_back(kid);
                continue;
            }
            // The flattened kid counts as a level, so its kids obey the same depth limit; past
            // that limit they are silently left out.
            if (depth + 1 > kMaxFieldTreeDepth) continue;
            // Claiming the flattened kid's number keeps it from being walked again, here or by the
            // page pass.
            if (auto* ref = as<PdfRef>(kid))
                if (!visited_.insert(ref->number).second) continue;
            sortKids(*grandKids, depth + 1, children, widgets);
        }
    }

    // Widgets on the pages that the Fields walk did not reach: from each, up
    // its Parent chain to the highest field not visited yet, which is walked
    // like a root. A widget whose chain is longer than the depth limit stays
    // out; one whose parents form a ring is walked by itself.
    void visitUnreachedWidgets() {
        for (const PdfPage& page : pages(document_)) {
            // A full catalogue takes no more fields: their widgets are not read.
            if (records_.size() > kMaxFieldRecords) return;
            auto* annots = as<PdfArray>(document_.resolve(page.dict->get("Annots")));
            if (!annots) continue;
            const std::vector<PdfObjectPtr> items = annots->items;
            for (const auto& item : items) {
                auto* ref = as<PdfRef>(item);
                // This skips annotations written in place, nodes either walk has entered, and
                // widgets already read into some record.
                if (!ref || visited_.count(ref->number) || reachedWidgets_.count(ref->number)) continue;
                // Files have always opened without reading these objects: a
                // damaged one leaves its widget out rather than the file.
                const size_t kept = records_.size();
                try {
                    visitFromAnnotation(item);
                } catch (const PdfEncryptedError&) {
                    throw;
                } catch (const UserMessageError&) {
                    records_.resize(kept);
                }
            }
        }
    }

    void visitFromAnnotation(const PdfObjectPtr& annotation) {
        auto dict = asShared<PdfDict>(document_.resolve(annotation));
        auto* subtype = dict ? as<PdfName>(document_.resolve(dict->get("Subtype"))) : nullptr;
        // Annotations of any other subtype, or without a dictionary, are passed over.
        if (subtype && subtype->text == "Widget") visitFromWidget(annotation, dict);
    }

    void visitFromWidget(const PdfObjectPtr& widget, std::shared_ptr<PdfDict> dict) {
        const FieldAncestors ancestors =
            ancestorChain(document_, widget, std::move(dict), kMaxFieldTreeDepth);
        // A chain reaching past kMaxFieldTreeDepth leaves the widget out entirely.
        if (ancestors.cut) return;
        std::vector<PdfObjectPtr> chain{widget};
        // A ring of parents has no top: the widget stands alone.
        if (!ancestors.ring)
            for (const FieldAncestor& ancestor : ancestors.chain) chain.push_back(ancestor.node);
        // The scan runs from the top of the chain down and walks the highest node not yet visited,
        // using its distance from the top as depth. For widget W under A under a visited root R,
        // chain [W, A, R] walks A at depth 1. Nodes written in place count as unvisited.
        for (size_t up = chain.size(); up-- > 0;) {
            auto* ref = as<PdfRef>(chain[up]);
            if (ref && visited_.count(ref->number)) continue;
            visit(chain[up], static_cast<int>(chain.size() - 1 - up));
            return;
        }
    }

    // The partial names (T) of the field and its ancestors through Parent,
    // joined with ".", an empty name adding nothing.
    std::string fullNameOf(const PdfObjectPtr& node, const std::shared_ptr<PdfDict>& dict) {
        std::vector<std::string> partials;
        const auto addPartial = [&](const PdfDict& named) {
            // A node without T adds no partial at all, unlike one whose T is empty text.
            if (PdfObjectPtr partial = named.get("T")) partials.push_back(textOf(document_.resolve(partial)));
        };
        addPartial(*dict);
        // At most kMaxNameSteps ancestors contribute, and a Parent ring stops the name at the
        // nodes met before it.
        for (const FieldAncestor& ancestor : ancestorChain(document_, node, dict, kMaxNameSteps).chain)
            addPartial(*ancestor.dict);
        std::string name;
        // Partials were gathered field first, so they are joined from the top down: "person" above
        // "name" gives "person.name". While name is still empty a partial is taken whole, so an
        // empty partial at the top leaves no leading dot.
        for (auto partial = partials.rbegin(); partial != partials.rend(); ++partial)
            name = name.empty() ? *partial : name + "." + *partial;
        return name;
    }

    void addRecord(const PdfObjectPtr& node, const std::shared_ptr<PdfDict>& dict,
                   const std::vector<PdfObjectPtr>& widgetItems) {
        // Ff and FT are read through inheritance, as a node may take them from a parent; an
        // unknown or missing FT returns before any name or widget is read.
        int64_t flags = optionalInteger(inheritedValue(document_, dict, "Ff")).value_or(0);
        auto kind = kindOf(inheritedValue(document_, dict, "FT"), flags);
        if (!kind) return;
        FieldRecord record;
        FormField& field = record.field;
        field.fullName = fullNameOf(node, dict);
        field.kind = *kind;
        field.ref = asShared<PdfRef>(node);
        field.dict = dict;
        field.readOnly = flags & kFlagReadOnly;
        field.required = flags & kFlagRequired;
        // TU is taken only from the node's own dictionary, not inherited.
        if (PdfObjectPtr alternate = dict->get("TU"))
            field.alternateName = textOf(document_.resolve(alternate));
        // Multiline and comb apply only to text fields; the same bits on other kinds are ignored.
        field.multiline = *kind == FieldKind::text && (flags & kFlagMultiline);
        field.comb = *kind == FieldKind::text && (flags & kFlagComb);
        field.maxLen = optionalInteger(inheritedValue(document_, dict, "MaxLen"));
        field.quadding = optionalInteger(inheritedValue(document_, dict, "Q")).value_or(0);
        // readWidgets must run first, because button options are built from the widgets' on-states
        // and shown states.
        const std::vector<WidgetStates> widgetStates = readWidgets(widgetItems, field);
        readValue(dict, widgetStates, record);
        // An unnamed object bears its ancestor's name, so that ancestor is recorded as an owner
        // the value may be written into as well.
        if (!dict->has("T")) record.namedOwner = namedAncestor(node, dict);
        records_.push_back(std::move(record));
    }

    // The nearest ancestor through Parent that has a partial name, when it is
    // an object of its own that an answer can be written into.
    std::optional<FieldObject> namedAncestor(const PdfObjectPtr& node, const std::shared_ptr<PdfDict>& dict) {
        // The search stops at the first ancestor with T; when that ancestor is written in place
        // there is no object to write into, and no further ancestor is tried.
        for (const FieldAncestor& ancestor : ancestorChain(document_, node, dict, kMaxNameSteps).chain) {
            if (!ancestor.dict->has("T")) continue;
            auto ref = asShared<PdfRef>(ancestor.node);
            if (!ref) return std::nullopt;
            return FieldObject{ref, ancestor.dict, {}};
        }
        return std::nullopt;
    }

    // The widgets and placements of the field; for each widget its states.
    std::vector<WidgetStates> readWidgets(const std::vector<PdfObjectPtr>& items, FormField& field) {
        std::vector<WidgetStates> states;
        for (const auto& item : items) {
            auto widget = asShared<PdfDict>(document_.resolve(item));
            // Items that are not dictionaries are dropped from both field.widgets and states,
            // which keeps the two index-aligned for buttonOptions.
            if (!widget) continue;
            auto ref = asShared<PdfRef>(item);
            // Marking the widget reached keeps the page pass from starting a walk at it again.
            if (ref) reachedWidgets_.insert(ref->number);
            field.widgets.push_back({ref, widget});
            // Any one hidden widget marks the whole field hidden.
            if (optionalInteger(document_.resolve(widget->get("F"))).value_or(0) & kAnnotationHidden)
                field.hidden = true;
            states.push_back({onStatesOf(*widget), shownStateOf(*widget)});
            addPlacements(ref, *widget, field.placements);
        }
        return states;
    }

    std::vector<std::string> onStatesOf(const PdfDict& widget) {
        std::vector<std::string> onStates;
        auto* appearances = as<PdfDict>(document_.resolve(widget.get("AP")));
        if (!appearances) return onStates;
        auto* normal = as<PdfDict>(document_.resolve(appearances->get("N")));
        if (!normal) return onStates;
        for (const auto& [state, value] : normal->entries())
            if (state != "Off") onStates.push_back(latin1ToUtf8(state));
        return onStates;
    }

    std::string shownStateOf(const PdfDict& widget) {
        auto* state = as<PdfName>(document_.resolve(widget.get("AS")));
        return state ? latin1ToUtf8(state->text) : std::string();
    }

    // One placement on every page whose Annots lists the widget: a form may
    // show one widget on several pages.
    void addPlacements(const std::shared_ptr<PdfRef>& ref, const PdfDict& widget,
                       std::vector<FieldPlacement>& placements) {
        // Only a widget object that some page's Annots lists gets a placement.
        if (!ref) return;
        auto shownOn = annotationPages_.find(ref->number);
        if (shownOn == annotationPages_.end()) return;
        auto c = rectOf(widget);
        if (!c) return;
        // Rect corners may come in any order, so they are normalised: Rect [200 100 50 80] gives
        // left 50, right 200, bottom 80, top 100.
        const double left = std::min((*c)[0], (*c)[2]), right = std::max((*c)[0], (*c)[2]);
        const double bottom = std::min((*c)[1], (*c)[3]), top = std::max((*c)[1], (*c)[3]);
        for (size_t pageIndex : shownOn->second) {
            const DisplayMatrix matrix = displayMatrix(pages(document_)[pageIndex]);
            auto [u0, v0] = userToDisplayed(matrix, left, bottom);
            auto [u1, v1] = userToDisplayed(matrix, right, top);
            // The corners may swap under the page's display matrix, so the position takes the
            // smaller coordinates and the size takes the absolute differences.
            placements.push_back(
                {pageIndex, std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)});
        }
    }

    // The widget's Rect, a missing number counting as 0; nothing without four items.
    std::optional<std::array<double, 4>> rectOf(const PdfDict& widget) {
        auto* array = as<PdfArray>(document_.resolve(widget.get("Rect")));
        // A Rect with fewer or more than four items gives nothing, and the widget gets no
        // placement.
        if (!array || array->items.size() != 4) return std::nullopt;
        std::array<double, 4> c{};
        for (size_t i = 0; i < 4; ++i) {
            auto value = document_.resolve(array->items[i]);
            if (!value || value->kind() == PdfKind::null) continue;
            auto* number = as<PdfNumber>(value);
            if (!number) throw PdfStructureError("a Rect item is not a number");
            c[i] = number->value();
        }
        return c;
    }

    void readValue(const std::shared_ptr<PdfDict>& dict, const std::vector<WidgetStates>& widgetStates,
                   FieldRecord& record) {
        FormField& field = record.field;
        auto value = inheritedValue(document_, dict, "V");
        switch (field.kind) {
            case FieldKind::checkbox:
            case FieldKind::radio: {
                buttonOptions(dict, widgetStates, record);
                auto* name = as<PdfName>(value);
                // V is already resolved by inheritedValue; Off, or anything that is not a name,
                // leaves the button without a state.
                if (name && name->text != "Off") record.buttonState = latin1ToUtf8(name->text);
                break;
            }
            case FieldKind::combo:
            case FieldKind::list: {
                field.options = choiceOptions(dict);
                // A choice V written as an array is read by its first item only.
                if (auto* array = as<PdfArray>(value); array && !array->items.empty())
                    value = document_.resolve(array->items.front());
                field.value = textOf(value);
                break;
            }
            default:
                field.value = textOf(value);
        }
    }

    // The on-states of the widgets in order without repeats, each its own
    // label. With an Opt array of one label per widget, each widget that has
    // an on-state is an option of its own instead, labelled by its Opt item
    // and writing its first on-state; the grouping tells repeated and empty
    // labels apart.
    void buttonOptions(const std::shared_ptr<PdfDict>& dict, const std::vector<WidgetStates>& widgetStates,
                       FieldRecord& record) {
        auto* opt = as<PdfArray>(document_.resolve(inheritedValue(document_, dict, "Opt")));
        // Opt is used only when it gives exactly one label per widget that resolved; otherwise the
        // on-states label themselves.
        if (opt && !widgetStates.empty() && opt->items.size() == widgetStates.size()) {
            for (size_t i = 0; i < widgetStates.size(); ++i) {
                // A widget without an on-state is skipped but keeps its index, so i still matches
                // both its Opt item and field.widgets.
                if (widgetStates[i].on.empty()) continue;
                const std::string& state = widgetStates[i].on.front();
                record.buttonOptions.push_back(
                    {textOf(document_.resolve(opt->items[i])), state, i, widgetStates[i].shown == state});
            }
            return;
        }
        // Without usable Opt, widgets with on-states {A}, {B}, {A} give options A and B, tied to
        // no widget.
        std::unordered_set<std::string> listed;
        for (const auto& states : widgetStates)
            for (const auto& state : states.on)
                if (listed.insert(state).second)
                    record.buttonOptions.push_back({state, state, std::nullopt, false});
    }

    std::vector<std::string> choiceOptions(const std::shared_ptr<PdfDict>& dict) {
        std::vector<std::string> options;
        auto* opt = as<PdfArray>(document_.resolve(inheritedValue(document_, dict, "Opt")));
        if (!opt) return options;
        for (const auto& item : opt->items) {
            auto resolved = document_.resolve(item);
            auto* pair = as<PdfArray>(resolved);
            // An Opt item that is an array of two or more gives its second element as the shown
            // text; a plain item is its own text.
            options.push_back(pair && pair->items.size() >= 2 ? textOf(document_.resolve(pair->items[1]))
                                                              : textOf(resolved));
        }
        return options;
    }

    PdfDocument& document_;
    // Maps each annotation's object number to the indices of the pages listing it, in page order.
    std::unordered_map<int64_t, std::vector<size_t>> annotationPages_;
    // Numbers of field-tree nodes entered, including flattened unnamed kids.
    std::unordered_set<int64_t> visited_;
    // Numbers of widgets read into some record.
    std::unordered_set<int64_t> reachedWidgets_;
    // Terminal records in walk order, handed to groupByName at the end of run.
    std::vector<FieldRecord> records_;
};

}  // namespace

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::text:
            return "text";
        case FieldKind::checkbox:
            return "checkbox";
        case FieldKind::radio:
            return "radio";
        case FieldKind::push:
            return "push";
        case FieldKind::combo:
            return "combo";
        case FieldKind::list:
            return "list";
        case FieldKind::signature:
            return "signature";
    }
    // Reached only for a value outside the enumerators.
    return "text";
}

PdfObjectPtr inheritedValue(PdfDocument& document, const std::shared_ptr<PdfDict>& field,
                            std::string_view key) {
    if (!field) return nullptr;
    if (field->has(key)) return document.resolve(field->get(key));
    // The field's own dictionary was the first step, so ancestors get one fewer. No node is
    // passed, so only repeats among the parents stop the climb as a ring.
    for (const FieldAncestor& ancestor :
         ancestorChain(document, nullptr, field, kMaxInheritanceSteps - 1).chain)
        if (ancestor.dict->has(key)) return document.resolve(ancestor.dict->get(key));
    return nullptr;
}

std::vector<FormField> collectFields(PdfDocument& document) {
    // Each call builds a fresh walk, so no state carries over from one call to the next.
    return FieldWalk(document).run();
}

}  // namespace quillet
