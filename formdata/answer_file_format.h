#pragma once

#include <optional>
#include <string_view>

namespace quillet {

enum class AnswerFileFormat { json, fdf, xfdf, csv, jsonLines };

// The format a file's name gives by its extension (any case): .json, .fdf,
// .xfdf, .csv and .jsonl; nothing for any other name.
std::optional<AnswerFileFormat> answerFileFormatOf(std::string_view path);

// Whether the format holds one row of answers per copy rather than one set.
inline bool holdsRows(AnswerFileFormat format) {
    return format == AnswerFileFormat::csv || format == AnswerFileFormat::jsonLines;
}

}  // namespace quillet
