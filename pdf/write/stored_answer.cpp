/*
 * Turns an answer into the value a field stores: line breaks normalised for text and choice
 * fields, on state or empty for buttons.
 */
#include "pdf/write/stored_answer.h"

#include <algorithm>

namespace quillet {

std::string fieldText(const FormField& field, const std::string& answer) {
    std::string text = answer;
    // Carriage returns go first, so "a\r\nb" becomes "a\nb" and, in a one-line field, "a b".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (!field.multiline) std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string storedAnswer(const FormField& field, const std::string& answer) {
    switch (field.kind) {
        case FieldKind::checkbox:
        case FieldKind::radio:
            // An answer isOnState rejects is stored as empty.
            return isOnState(answer) ? answer : std::string();
        case FieldKind::text:
        case FieldKind::combo:
        case FieldKind::list:
            return fieldText(field, answer);
        default:
            return answer;
    }
}

}  // namespace quillet
