#pragma once

#include <string_view>
#include <vector>

#include "formdata/answer_row.h"

namespace quillet {

// The answers of a JSON file: one object, field name to value. A value is a
// string or a number (written as its text); null is no answer. Throws
// UserMessageError when the bytes are not such an object or pass the limits.
GivenAnswers readJsonAnswers(std::string_view bytes);

// The rows of a JSON Lines file: each line that is not empty an object as
// readJsonAnswers reads one. A line that is not carries a problem.
std::vector<AnswerRow> readJsonLinesRows(std::string_view bytes);

}  // namespace quillet
