/*
 * Reads a FormField record: its objects, and how a checkbox or radio option maps through the
 * parallel vectors optionStates and optionWidgets to a state name and a widget.
 */
#include "pdf/read/form_field.h"

#include <algorithm>

namespace quillet {

std::vector<FieldObject> objectsOf(const FormField& field) {
    // A record made by hand, with no objects, stands for one object built from its own ref, dict
    // and widgets.
    if (!field.objects.empty()) return field.objects;
    return {FieldObject{field.ref, field.dict, field.widgets}};
}

std::optional<size_t> optionIndex(const FormField& field, const std::string& option) {
    auto found = std::find(field.options.begin(), field.options.end(), option);
    if (found == field.options.end()) return std::nullopt;
    return static_cast<size_t>(found - field.options.begin());
}

std::optional<std::string> stateOfOption(const FormField& field, const std::string& option) {
    const std::optional<size_t> index = optionIndex(field, option);
    if (!index) return std::nullopt;
    // optionStates is used only when it runs beside options at the same length; otherwise the
    // option is its own state name.
    if (field.optionStates.size() == field.options.size()) return field.optionStates[*index];
    return option;
}

const PdfDict* widgetOfOption(const FormField& field, size_t index) {
    // Two bounds are checked: index within optionWidgets, then the stored widget index within
    // widgets. An empty optional, or either index out of range, gives null.
    if (index >= field.optionWidgets.size() || !field.optionWidgets[index]) return nullptr;
    const size_t widget = *field.optionWidgets[index];
    return widget < field.widgets.size() ? field.widgets[widget].dict.get() : nullptr;
}

}  // namespace quillet
