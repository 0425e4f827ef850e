/*
 * Reads an answers file's bytes under a size cap and hands them to the reader for their format.
 * readAnswers covers the single-set formats and refuses row formats. readAnswerRows wraps a single
 * set as row 1, so callers can treat every format as rows.
 */
#include "formdata/answer_file.h"

#include <fstream>

#include "errors/user_message_error.h"
#include "formdata/answer_file_limits.h"
#include "formdata/csv_rows.h"
#include "formdata/fdf_reader.h"
#include "formdata/json_answers.h"
#include "formdata/xfdf_reader.h"

namespace quillet {

std::string readAnswerFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UserMessageError(ErrorKind::fileAccess, "The answers file could not be read.");
    std::string bytes;
    char buffer[65536];
    // After a short final read the stream is at its end and read() reports failure, but gcount()
    // still holds the last partial chunk, so it is appended. The cap is checked after each 64 KiB
    // chunk, so at most one chunk past the limit is held.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(file.gcount()));
        if (bytes.size() > kMaxAnswerFileBytes)
            throw UserMessageError(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
    }
    // bad() separates a real read error from the normal end of the file.
    if (file.bad()) throw UserMessageError(ErrorKind::fileAccess, "The answers file could not be read.");
    return bytes;
}

GivenAnswers readAnswers(AnswerFileFormat format, std::string_view bytes) {
    switch (format) {
        case AnswerFileFormat::fdf:
            return readFdfAnswers(bytes);
        case AnswerFileFormat::xfdf:
            return readXfdfAnswers(bytes);
        case AnswerFileFormat::json:
            return readJsonAnswers(bytes);
        // Reached for CSV and JSON Lines, whose rows need one output per copy.
        default:
            throw UserMessageError(ErrorKind::unsupported,
                                   "A CSV or JSON Lines file holds rows for many copies; give an output name "
                                   "pattern such as -o \"out/{name}.pdf\".");
    }
}

std::vector<AnswerRow> readAnswerRows(AnswerFileFormat format, std::string_view bytes) {
    if (format == AnswerFileFormat::csv) return readCsvRows(bytes);
    if (format == AnswerFileFormat::jsonLines) return readJsonLinesRows(bytes);
    AnswerRow row;
    // Numbered 1 to match the row numbering, which counts from 1.
    row.number = 1;
    row.cells = readAnswers(format, bytes);
    return {row};
}

}  // namespace quillet
