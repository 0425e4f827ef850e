#pragma once

#include <string_view>

#include "formdata/given_answer.h"

namespace quillet {

// The answers of an XFDF file: each field element's first value, named by
// its name joined to its enclosing fields' names with dots. A document type
// declaration is refused as soon as it is met, before anything it declares
// is used, and so is any entity reference: no entity is ever expanded and no
// other file read. Throws UserMessageError when the bytes are not XFDF or
// pass the limits.
GivenAnswers readXfdfAnswers(std::string_view bytes);

}  // namespace quillet
