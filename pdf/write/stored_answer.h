#pragma once

#include <string>

#include "pdf/read/form_field.h"

namespace quillet {

// The text a text or choice field stores for an answer or compares with its
// options: carriage returns dropped and, unless the field is multiline, each
// line feed made a space. The same for the answer, the options and the check.
std::string fieldText(const FormField& field, const std::string& answer);

// The value the field catalogue reads from the field once the answer is
// saved: a button's "Off" reads as no value, text as fieldText stores it.
std::string storedAnswer(const FormField& field, const std::string& answer);

}  // namespace quillet
