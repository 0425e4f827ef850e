#pragma once

#include <string_view>

#include "formdata/given_answer.h"

namespace quillet {

// The answers of an FDF file: each field dictionary under the catalog's
// /FDF /Fields with a /V, named by its /T joined to its parents' with dots
// (the Kids nesting). A text string's text, a name's text (a button's state),
// the first item of an array. Throws UserMessageError when the bytes are not
// an FDF file or pass the limits.
GivenAnswers readFdfAnswers(std::string_view bytes);

}  // namespace quillet
