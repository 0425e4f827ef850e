#pragma once

#include <string>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"

namespace quillet {

// The answers as an FDF file: one field dictionary for each part of the
// names, nested by Kids; a text as a text string, a check box's or radio
// button's option as the name of the state it writes (its label when
// several options write that state).
std::string fdfOfAnswers(const std::vector<FormField>& fields, const FieldAnswers& answers);

}  // namespace quillet
