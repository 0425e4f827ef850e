#pragma once

#include <vector>

#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"

namespace quillet {

// The answers a form holds now, in the forms `sign --answer` takes: every
// field that takes an answer, an empty one too (so that a copy answered
// from them is emptied where this form is), check boxes and radio buttons
// by their option labels or "Off", in the order of the form's fields.
FieldAnswers currentAnswers(const std::vector<FormField>& fields);

}  // namespace quillet
