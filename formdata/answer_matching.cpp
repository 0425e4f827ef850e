#include "formdata/answer_matching.h"

#include <algorithm>
#include <map>
#include <optional>

#include "pdf/write/stored_answer.h"

namespace quillet {

namespace {

bool isButton(const FormField& field) {
    return field.kind == FieldKind::checkbox || field.kind == FieldKind::radio;
}

std::optional<std::string> labelOfState(const FormField& field, const std::string& state) {
    for (size_t i = 0; i < field.optionStates.size() && i < field.options.size(); ++i)
        if (field.optionStates[i] == state) return field.options[i];
    return std::nullopt;
}

// A button's answer by its option's label: the value itself when it is a
// label, the label of the option writing it when it is a state. Where a
// value is both (options "1" and "2" writing states "0" and "1"), the file's
// kind of value decides.
std::string buttonAnswer(const FormField& field, const GivenAnswer& answer) {
    const std::string& value = answer.value;
    if (!isOnState(value)) return "Off";
    if (answer.namesState)
        if (auto label = labelOfState(field, value)) return *label;
    if (optionIndex(field, value)) return value;
    return labelOfState(field, value).value_or(value);
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

MatchedAnswers matchAnswers(const std::vector<FormField>& fields, const GivenAnswers& given,
                            const std::vector<std::string>& notFields) {
    std::map<std::string, const FormField*> byName;
    for (const FormField& field : fields) byName.emplace(field.fullName, &field);
    MatchedAnswers matched;
    for (const GivenAnswer& answer : given) {
        auto found = byName.find(answer.name);
        if (found == byName.end()) {
            if (!contains(notFields, answer.name) && !contains(matched.unknownNames, answer.name))
                matched.unknownNames.push_back(answer.name);
            continue;
        }
        const FormField& field = *found->second;
        const std::string value = isButton(field) ? buttonAnswer(field, answer) : answer.value;
        if (storedAnswer(field, value) == field.value) {
            matched.answers.erase(answer.name);
            continue;
        }
        matched.answers.set(answer.name, value);
    }
    return matched;
}

}  // namespace quillet
