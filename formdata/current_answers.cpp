/*
 * Lists each answerable field's value under its full name, giving "Off" for a check box or radio
 * button whose value is not an on state.
 */
#include "formdata/current_answers.h"

namespace quillet {

FieldAnswers currentAnswers(const std::vector<FormField>& fields) {
    FieldAnswers answers;
    for (const FormField& field : fields) {
        if (!acceptsAnswer(field)) continue;
        const bool button = field.kind == FieldKind::checkbox || field.kind == FieldKind::radio;
        answers.set(field.fullName, button && !isOnState(field.value) ? std::string("Off") : field.value);
    }
    return answers;
}

}  // namespace quillet
