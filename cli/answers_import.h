#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "formdata/answer_file_format.h"
#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"

namespace quillet {

// The format the answers file's name gives; throws UserMessageError for a
// name ending otherwise.
AnswerFileFormat answersFileFormat(const std::string& path);

// Whether `sign` makes one copy per row: the answers file is CSV or JSON
// Lines, or the output name is a pattern.
bool answersFileHoldsRows(const std::string& path, const std::string& output);

// A warning on `warnings` for each name that no field bears; those answers are left out.
void warnOfUnknownNames(const std::vector<std::string>& names, std::ostream& warnings);

// The answers given one by one laid over those of a file: they win.
FieldAnswers answersOverFile(FieldAnswers fromFile, const FieldAnswers& given);

// The answers of a JSON, FDF or XFDF file matched to the form's fields (the
// names no field bears warned of on standard error), with the answers given
// one by one laid over them.
FieldAnswers answersWithFile(const FieldAnswers& given, const std::string& path,
                             const std::vector<FormField>& fields);

}  // namespace quillet
