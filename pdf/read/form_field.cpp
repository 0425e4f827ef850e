#include "pdf/read/form_field.h"

#include <algorithm>

namespace quillet {

std::vector<FieldObject> objectsOf(const FormField& field) {
    if (!field.objects.empty()) return field.objects;
    return {FieldObject{field.ref, field.dict, field.widgets}};
}

std::optional<std::string> stateOfOption(const FormField& field, const std::string& option) {
    auto found = std::find(field.options.begin(), field.options.end(), option);
    if (found == field.options.end()) return std::nullopt;
    const auto index = static_cast<size_t>(found - field.options.begin());
    if (field.optionStates.size() == field.options.size()) return field.optionStates[index];
    return option;
}

}  // namespace quillet
