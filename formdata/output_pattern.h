#pragma once

#include <string>

#include "formdata/given_answer.h"

namespace quillet {

// Whether the output name holds a placeholder ("{column}").
bool isOutputPattern(const std::string& output);

// The output name with each "{column}" replaced by the row's cell of that
// column. Throws UserMessageError when a column is missing or a cell would
// take the name out of its folder (a slash, a backslash, "." or ".."), or
// leave it empty.
std::string outputNameFor(const std::string& pattern, const GivenAnswers& cells);

}  // namespace quillet
