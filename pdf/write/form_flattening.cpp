#include "pdf/write/form_flattening.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "errors/user_message_error.h"
#include "pdf/read/page_tree.h"
#include "pdf/write/pdf_serializer.h"

namespace quillet {

namespace {

constexpr int64_t kAnnotationHidden = 2;

template <size_t N>
std::array<double, N> numbersOf(PdfUpdate& update, const PdfObjectPtr& value,
                                std::array<double, N> fallback) {
    auto* array = as<PdfArray>(update.resolve(value));
    if (!array) return fallback;
    std::array<double, N> numbers{};
    for (size_t i = 0; i < N && i < array->items.size(); ++i)
        if (auto* number = as<PdfNumber>(update.resolve(array->items[i]))) numbers[i] = number->value();
    return numbers;
}

// Every page whose Annots lists the widget, by object number and generation,
// in page order: a form may show one widget on several pages.
using WidgetPages = std::map<std::pair<int64_t, int64_t>, std::vector<size_t>>;

WidgetPages widgetPages(PdfDocument& document) {
    WidgetPages shownOn;
    const auto& list = pages(document);
    for (size_t index = 0; index < list.size(); ++index) {
        auto* annots = as<PdfArray>(document.resolve(list[index].dict->get("Annots")));
        if (!annots) continue;
        for (const auto& item : annots->items) {
            auto* ref = as<PdfRef>(item);
            if (!ref) continue;
            std::vector<size_t>& pagesOfWidget = shownOn[{ref->number, ref->generation}];
            if (pagesOfWidget.empty() || pagesOfWidget.back() != index) pagesOfWidget.push_back(index);
        }
    }
    return shownOn;
}

// The widget's normal appearance entry as it stands (a reference or a direct stream).
PdfObjectPtr normalAppearance(PdfUpdate& update, const PdfDict& widget) {
    auto* appearances = as<PdfDict>(update.resolve(widget.get("AP")));
    if (!appearances) return nullptr;
    PdfObjectPtr normal = appearances->get("N");
    auto* states = as<PdfDict>(update.resolve(normal));
    if (!states) return normal;
    auto* state = as<PdfName>(update.resolve(widget.get("AS")));
    return states->get(state ? state->text : "Off");
}

// Whether the annotation is a widget. Saves have always gone through without
// reading the page's other annotations, so a damaged one counts as none.
bool isWidget(PdfDocument& document, const PdfObjectPtr& annotation) {
    try {
        auto* dict = as<PdfDict>(document.resolve(annotation));
        auto* subtype = dict ? as<PdfName>(document.resolve(dict->get("Subtype"))) : nullptr;
        return subtype && subtype->text == "Widget";
    } catch (const UserMessageError&) {
        return false;
    }
}

// The flattened appearances' resource names: each page counts on from the
// last name it gave, so many widgets on one page cost no search each.
class FlattenedNames {
public:
    std::string next(PageEdit& edit) {
        int& number = nextNumber_[edit.pageIndex];
        for (;; ++number) {
            std::string name = kPrefix + std::to_string(number);
            if (edit.usedNames.insert(name).second) {
                ++number;
                return name;
            }
        }
    }

private:
    static constexpr const char* kPrefix = "QkFx";
    std::map<size_t, int> nextNumber_;
};

class Flattening {
public:
    Flattening(PdfUpdate& update, PageEdits& edits, const WidgetKeys& kept)
        : update_(update), edits_(edits), pagesOf_(widgetPages(update.document())), flattened_(kept) {}

    // The widget leaves every page that lists it, and each of those pages
    // draws its appearance in its place.
    void flatten(const std::shared_ptr<PdfRef>& widgetRef) {
        const std::pair key{widgetRef->number, widgetRef->generation};
        if (!flattened_.insert(key).second) return;
        auto widget = asShared<PdfDict>(update_.resolve(widgetRef));
        if (!widget) return;
        auto shownOn = pagesOf_.find(key);
        if (shownOn == pagesOf_.end()) return;
        const std::optional<Drawing> drawing = drawingOf(*widget);
        for (size_t pageIndex : shownOn->second) {
            PageEdit& edit = edits_.pageEditFor(pageIndex);
            edit.removedWidgets.insert(widgetRef->number);
            if (!drawing) continue;
            const std::string name = names_.next(edit);
            edit.newXObjects.emplace_back(name, drawing->appearance);
            edit.content += drawing->placement + " /" + name + " Do Q\n";
        }
    }

    // Widgets that no field of the catalogue holds, in page then Annots order.
    void flattenOtherWidgets() {
        PdfDocument& document = update_.document();
        for (const PdfPage& page : pages(document)) {
            auto* annots = as<PdfArray>(document.resolve(page.dict->get("Annots")));
            if (!annots) continue;
            for (const auto& item : annots->items) {
                auto ref = asShared<PdfRef>(item);
                if (!ref || flattened_.count({ref->number, ref->generation})) continue;
                if (isWidget(document, item)) flatten(ref);
            }
        }
    }

private:
    struct Drawing {
        std::shared_ptr<PdfRef> appearance;
        std::string placement;  // "q ... cm", closed by the caller
    };

    // What the widget shows and where; nothing when it is hidden or has no
    // appearance to draw. A direct appearance stream becomes one object,
    // which every page showing the widget names.
    std::optional<Drawing> drawingOf(const PdfDict& widget) {
        PdfDocument& document = update_.document();
        auto* flags = as<PdfNumber>(document.resolve(widget.get("F")));
        if (flags && (flags->integerPart() & kAnnotationHidden)) return std::nullopt;
        PdfObjectPtr appearance = normalAppearance(update_, widget);
        PdfObjectPtr rect = document.resolve(widget.get("Rect"));
        auto stream = asShared<PdfStream>(update_.resolve(appearance));
        if (!stream || !as<PdfArray>(rect)) return std::nullopt;
        PdfObjectPtr reference = as<PdfRef>(appearance) ? appearance : update_.addObject(appearance);
        return Drawing{asShared<PdfRef>(reference), appearancePlacement(update_, rect, *stream)};
    }

    PdfUpdate& update_;
    PageEdits& edits_;
    const WidgetPages pagesOf_;
    WidgetKeys flattened_;  // and those kept as they are
    FlattenedNames names_;
};

}  // namespace

std::string appearancePlacement(PdfUpdate& update, const PdfObjectPtr& rectValue,
                                const PdfStream& appearance) {
    const auto rect = numbersOf<4>(update, rectValue, {0, 0, 0, 0});
    const auto box = numbersOf<4>(update, appearance.dict->get("BBox"), {0, 0, 1, 1});
    const auto m = numbersOf<6>(update, appearance.dict->get("Matrix"), {1, 0, 0, 1, 0, 0});
    double tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    bool first = true;
    for (auto [x, y] : {std::pair{box[0], box[1]}, {box[2], box[1]}, {box[0], box[3]}, {box[2], box[3]}}) {
        const double tx = m[0] * x + m[2] * y + m[4], ty = m[1] * x + m[3] * y + m[5];
        tx0 = first ? tx : std::min(tx0, tx);
        tx1 = first ? tx : std::max(tx1, tx);
        ty0 = first ? ty : std::min(ty0, ty);
        ty1 = first ? ty : std::max(ty1, ty);
        first = false;
    }
    const double left = std::min(rect[0], rect[2]), right = std::max(rect[0], rect[2]);
    const double bottom = std::min(rect[1], rect[3]), top = std::max(rect[1], rect[3]);
    const double sx = tx1 == tx0 ? 1 : (right - left) / (tx1 - tx0);
    const double sy = ty1 == ty0 ? 1 : (top - bottom) / (ty1 - ty0);
    return "q " + formatNumber(sx) + " 0 0 " + formatNumber(sy) + " " + formatNumber(left - tx0 * sx) + " " +
           formatNumber(bottom - ty0 * sy) + " cm";
}

void flattenFields(PdfUpdate& update, PageEdits& edits, const std::vector<FormField>& fields,
                   const WidgetKeys& kept) {
    Flattening flattening(update, edits, kept);
    for (const FormField& field : fields)
        for (const WidgetAnnotation& widget : field.widgets)
            if (widget.ref) flattening.flatten(widget.ref);
    flattening.flattenOtherWidgets();
}

}  // namespace quillet
