/*
 * Chooses the answers format from the text after a path's last dot, compared case-insensitively.
 */
#include "formdata/answer_file_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quillet {

std::optional<AnswerFileFormat> answerFileFormatOf(std::string_view path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    // A dot before the last slash or backslash belongs to a directory, so "dir.v2/answers" gives
    // nothing. "Answers.JSON" gives json, and "file." gives an empty extension, which matches
    // nothing.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "json") return AnswerFileFormat::json;
    if (extension == "fdf") return AnswerFileFormat::fdf;
    if (extension == "xfdf") return AnswerFileFormat::xfdf;
    if (extension == "csv") return AnswerFileFormat::csv;
    if (extension == "jsonl") return AnswerFileFormat::jsonLines;
    return std::nullopt;
}

}  // namespace quillet
