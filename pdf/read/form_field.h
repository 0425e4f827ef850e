#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/read/pdf_object.h"

namespace quillet {

enum class FieldKind { text, checkbox, radio, push, combo, list, signature };

std::string_view fieldKindName(FieldKind kind);

struct WidgetAnnotation {
    std::shared_ptr<PdfRef> ref;  // nothing when written directly in its field
    std::shared_ptr<PdfDict> dict;
};

// Where one widget sits: page index and a rectangle in displayed page space.
struct FieldPlacement {
    size_t pageIndex = 0;
    double left = 0, top = 0, width = 0, height = 0;
};

// One object that makes up a field: objects sharing a full name are one field,
// and an answer goes into each of them and their widgets.
struct FieldObject {
    std::shared_ptr<PdfRef> ref;  // nothing when written directly in its parent
    std::shared_ptr<PdfDict> dict;
    std::vector<WidgetAnnotation> widgets;
};

// A check box's or radio button's value names the "on" state it is in;
// empty and "Off" both mean the button is off.
inline bool isOnState(std::string_view value) {
    return !value.empty() && value != "Off";
}

struct FormField {
    std::string fullName;
    FieldKind kind = FieldKind::text;
    std::shared_ptr<PdfRef> ref;
    std::shared_ptr<PdfDict> dict;
    bool readOnly = false;
    // Kept from changing by a signature's field lock (readOnly is set too).
    bool lockedBySignature = false;
    bool multiline = false;
    bool comb = false;
    bool hidden = false;
    std::optional<int64_t> maxLen;
    int64_t quadding = 0;
    std::string value;
    std::vector<std::string> options;
    // Checkbox and radio: the appearance state each option writes, beside
    // options; empty when every option is its own state name.
    std::vector<std::string> optionStates;
    // Checkbox and radio labelled by Opt: the one widget (an index into
    // widgets) that each option turns on, beside options; nothing for an
    // option that turns on every widget having its state. Empty when no
    // option stands for one widget.
    std::vector<std::optional<size_t>> optionWidgets;
    std::vector<WidgetAnnotation> widgets;
    std::vector<FieldPlacement> placements;
    // Every object of the field in walk order, the first being ref and dict;
    // empty in a record made by hand, which stands for that one object.
    std::vector<FieldObject> objects;
    // The field's own TU: the name the form shows people, empty when none.
    std::string alternateName;
    // Ff bit 2: the form wants an answer before it is sent.
    bool required = false;
};

// Whether the user may answer the field: not read-only, and neither a
// signature field nor a push button, which hold no answer.
inline bool acceptsAnswer(const FormField& field) {
    return !field.readOnly && field.kind != FieldKind::signature && field.kind != FieldKind::push;
}

// The objects of the field, a record made by hand being its one object.
std::vector<FieldObject> objectsOf(const FormField& field);

// Where the option stands in the field's options; nothing when it is not one.
std::optional<size_t> optionIndex(const FormField& field, const std::string& option);

// The appearance state that the option (a checkbox or radio option) writes;
// nothing when it is not an option of the field.
std::optional<std::string> stateOfOption(const FormField& field, const std::string& option);

// The dictionary of the one widget that the option at index turns on; null
// when the option turns on every widget that has its state.
const PdfDict* widgetOfOption(const FormField& field, size_t index);

}  // namespace quillet
