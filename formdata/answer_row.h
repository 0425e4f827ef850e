#pragma once

#include <optional>
#include <string>

#include "formdata/given_answer.h"

namespace quillet {

// One row of a batch: the copy it makes takes its cells as answers, and its
// output name from them. A row that could not be read carries the sentence
// saying why, and makes no copy.
struct AnswerRow {
    size_t number = 0;  // counted from 1, the heading of a CSV file not counted
    GivenAnswers cells;
    std::optional<std::string> problem;
};

}  // namespace quillet
