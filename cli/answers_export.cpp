/*
 * Produces the form's current answers for the info and export commands. Both read the PDF, analyse
 * it and take each field's current answer through currentAnswers. answersJsonText builds the JSON
 * object that info prints and a .json export writes. FDF and XFDF come from their own writers,
 * which also get the fields. The export builds the whole file in memory, then hands it to
 * writeFileAtomically.
 */
#include "cli/answers_export.h"

#include <iostream>

#include "cli/file_reader.h"
#include "cli/json_writer.h"
#include "cli/output_file.h"
#include "cli/usage.h"
#include "errors/user_message_error.h"
#include "formdata/answer_file_format.h"
#include "formdata/current_answers.h"
#include "formdata/fdf_writer.h"
#include "formdata/xfdf_writer.h"

namespace quillet {

namespace {

// Each entry becomes a string member keyed by its field name, in the order entries() yields them;
// the closing newline ends the printed line.
std::string answersJsonText(const FieldAnswers& answers) {
    JsonWriter json;
    json.beginObject();
    for (const auto& [name, answer] : answers.entries()) {
        json.key(name);
        json.string(answer);
    }
    json.endObject();
    return json.text() + "\n";
}

}  // namespace

std::string answersJson(const DocumentAnalysis& analysis) {
    return answersJsonText(currentAnswers(analysis.fields));
}

int runAnswersInfo(const std::vector<std::string>& args) {
    // The flag may come before or after the path: "--answers a.pdf" takes args[1], "a.pdf
    // --answers" takes args[0].
    const std::string& path = args[0] == "--answers" ? args[1] : args[0];
    std::cout << answersJson(analyseDocument(readPdfFile(path)));
    return 0;
}

int runExportCommand(const std::vector<std::string>& args) {
    // Only FILE -o OUT is accepted; any other shape prints the usage and returns its code.
    if (args.size() != 3 || args[1] != "-o") return printUsage();
    const auto format = answerFileFormatOf(args[2]);
    // Row formats (CSV, JSON Lines) hold one set of answers per copy, so they are refused here
    // along with unknown endings, before the PDF is read.
    if (!format || holdsRows(*format))
        throw UserMessageError(ErrorKind::unsupported,
                               "The answers can be exported to a file ending in .json, .fdf or .xfdf.");
    const DocumentAnalysis analysis = analyseDocument(readPdfFile(args[0]));
    const FieldAnswers answers = currentAnswers(analysis.fields);
    std::string bytes;
    if (*format == AnswerFileFormat::json)
        bytes = answersJsonText(answers);
    else if (*format == AnswerFileFormat::fdf)
        bytes = fdfOfAnswers(analysis.fields, answers);
    else
        bytes = xfdfOfAnswers(analysis.fields, answers);
    writeFileAtomically(args[2], bytes, "The answers file");
    return 0;
}

}  // namespace quillet
