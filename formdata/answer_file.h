#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formdata/answer_file_format.h"
#include "formdata/answer_row.h"

namespace quillet {

// The bytes of an answers file, which must be no larger than the readers take.
std::string readAnswerFileBytes(const std::string& path);

// The one set of answers of a JSON, FDF or XFDF file.
GivenAnswers readAnswers(AnswerFileFormat format, std::string_view bytes);

// The rows of a CSV or JSON Lines file; one row for any other format.
std::vector<AnswerRow> readAnswerRows(AnswerFileFormat format, std::string_view bytes);

}  // namespace quillet
