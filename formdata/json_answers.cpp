/*
 * Reads answers from JSON. readJsonAnswers takes the whole input as one object, and
 * readJsonLinesRows takes each line that is not blank as one object. Both hand the object to
 * answersOf, which turns it into name and value pairs, or gives nothing when it is not an object
 * of answers. Size and count limits throw UserMessageError. A line that is not an answer object
 * only marks its own row with a problem.
 */
#include "formdata/json_answers.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "errors/user_message_error.h"
#include "formdata/answer_file_limits.h"

namespace quillet {

namespace {

constexpr const char* kNotAnswers =
    "The answers file is not a JSON object of field names and their answers as text.";

// The object's answers, or nothing when it is not an object of answers.
std::optional<GivenAnswers> answersOf(QByteArrayView line) {
    // Bytes that are not valid JSON give a null document, which fails isObject and so count as not
    // answers.
    const QJsonDocument json = QJsonDocument::fromJson(line.toByteArray());
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.object();
    if (static_cast<size_t>(object.size()) > kMaxAnswersInFile)
        throw UserMessageError(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
    GivenAnswers answers;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        QString text;
        // A number keeps 17 significant digits, so a double reads back the same: 0.1 is written as
        // 0.10000000000000001.
        if (value.isString())
            text = value.toString();
        else if (value.isDouble())
            text = QString::number(value.toDouble(), 'g', 17);
        else if (value.isNull())
            continue;
        else
            return std::nullopt;
        // namesState stays false, because these values are labels rather than appearance states.
        answers.push_back({it.key().toStdString(), text.toStdString()});
    }
    return answers;
}

QByteArrayView viewOf(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void requireSize(std::string_view bytes) {
    if (bytes.size() > kMaxAnswerFileBytes)
        throw UserMessageError(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
}

}  // namespace

GivenAnswers readJsonAnswers(std::string_view bytes) {
    requireSize(bytes);
    auto answers = answersOf(viewOf(bytes));
    if (!answers) throw UserMessageError(ErrorKind::unsupported, kNotAnswers);
    return std::move(*answers);
}

std::vector<AnswerRow> readJsonLinesRows(std::string_view bytes) {
    requireSize(bytes);
    std::vector<AnswerRow> rows;
    size_t start = 0;
    // start steps past each newline. A last line without a newline ends at the end of the input,
    // and a trailing newline ends the loop without an extra empty line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        // Lines holding only spaces, tabs or carriage returns take no row number, so a number
        // counts answer lines rather than file lines.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        // The limit is checked before a row is added, so at most kMaxAnswerRows rows are returned.
        if (rows.size() >= kMaxAnswerRows)
            throw UserMessageError(ErrorKind::beyondLimits,
                                   "The answers file holds more rows than can be read.");
        AnswerRow row;
        row.number = rows.size() + 1;
        if (auto answers = answersOf(viewOf(line)))
            row.cells = std::move(*answers);
        else
            row.problem = "Row " + std::to_string(row.number) +
                          " is not a JSON object of field names and their answers as text.";
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quillet
