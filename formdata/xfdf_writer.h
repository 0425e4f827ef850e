#pragma once

#include <string>
#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"

namespace quillet {

// The answers as an XFDF file (UTF-8): one field element for each part of
// the names, nested; a check box's or radio button's option as the state it
// writes.
std::string xfdfOfAnswers(const std::vector<FormField>& fields, const FieldAnswers& answers);

}  // namespace quillet
