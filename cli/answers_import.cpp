/*
 * Reads answers files for sign and merges them with answers given on the command line. The format
 * comes from the file name alone. answersWithFile reads the bytes and matches their names to the
 * form's fields. It warns of the names left over, then lays the given answers on top.
 */
#include "cli/answers_import.h"

#include <iostream>

#include "errors/user_message_error.h"
#include "formdata/answer_file.h"
#include "formdata/answer_matching.h"
#include "formdata/output_pattern.h"

namespace quillet {

AnswerFileFormat answersFileFormat(const std::string& path) {
    auto format = answerFileFormatOf(path);
    if (!format)
        throw UserMessageError(ErrorKind::unsupported,
                               "The answers file must end in .json, .fdf, .xfdf, .csv or .jsonl.");
    return *format;
}

bool answersFileHoldsRows(const std::string& path, const std::string& output) {
    // Either condition makes a batch: a .json file with -o "out/{name}.pdf" is still rows.
    return holdsRows(answersFileFormat(path)) || isOutputPattern(output);
}

void warnOfUnknownNames(const std::vector<std::string>& names, std::ostream& warnings) {
    for (const std::string& name : names)
        warnings << "The form has no field named \"" << name << "\"; its answer was left out.\n";
}

FieldAnswers answersOverFile(FieldAnswers fromFile, const FieldAnswers& given) {
    // The given answers are set last, so for a name in both, the one given on the command line
    // remains.
    for (const auto& [name, answer] : given.entries()) fromFile.set(name, answer);
    return fromFile;
}

FieldAnswers answersWithFile(const FieldAnswers& given, const std::string& path,
                             const std::vector<FormField>& fields) {
    const AnswerFileFormat format = answersFileFormat(path);
    MatchedAnswers matched = matchAnswers(fields, readAnswers(format, readAnswerFileBytes(path)));
    // Unknown names are warned of before the merge; the given answers are not matched against the
    // fields here.
    warnOfUnknownNames(matched.unknownNames, std::cerr);
    return answersOverFile(std::move(matched.answers), given);
}

}  // namespace quillet
