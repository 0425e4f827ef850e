/*
 * Builds each row's output file name from a pattern. isOutputPattern tells whether some '{' is
 * followed later by a '}'. outputNameFor copies the pattern and replaces each braced column name
 * with that row's cell through placed, which throws for a missing or empty cell and for a cell
 * that would leave the folder.
 */
#include "formdata/output_pattern.h"

#include "errors/user_message_error.h"

namespace quillet {

namespace {

// When a row repeats a column, its first cell wins.
const std::string* cellOf(const GivenAnswers& cells, std::string_view column) {
    for (const GivenAnswer& cell : cells)
        if (cell.name == column) return &cell.value;
    return nullptr;
}

std::string placed(const std::string& column, const GivenAnswers& cells) {
    const std::string* cell = cellOf(cells, column);
    if (!cell)
        throw UserMessageError(ErrorKind::unsupported,
                               "The output name uses {" + column + "}, which the row has no column for.");
    // The string has length 3 so that the NUL byte is searched too; a plain literal would stop at
    // it.
    const bool leavesFolder =
        cell->find_first_of(std::string("/\\\0", 3)) != std::string::npos || *cell == "." || *cell == "..";
    if (leavesFolder)
        throw UserMessageError(ErrorKind::unsupported, "The output name would leave its folder: {" + column +
                                                           "} is \"" + *cell + "\".");
    if (cell->empty())
        throw UserMessageError(ErrorKind::unsupported,
                               "The output name uses {" + column + "}, which is empty.");
    return *cell;
}

}  // namespace

bool isOutputPattern(const std::string& output) {
    const size_t open = output.find('{');
    return open != std::string::npos && output.find('}', open) != std::string::npos;
}

std::string outputNameFor(const std::string& pattern, const GivenAnswers& cells) {
    std::string name;
    size_t position = 0;
    while (position < pattern.size()) {
        const size_t open = pattern.find('{', position);
        // When no '{' is left, or a '{' has no '}' after it, the rest is copied as it is.
        // "out-{id}.pdf" with id 7 gives "out-7.pdf", and "a{b" stays "a{b".
        const size_t close = open == std::string::npos ? open : pattern.find('}', open);
        if (close == std::string::npos) {
            name += pattern.substr(position);
            break;
        }
        name += pattern.substr(position, open - position);
        // The text between the braces is taken as the column name unchanged: in "{a{b}" the column
        // is "a{b".
        name += placed(pattern.substr(open + 1, close - open - 1), cells);
        position = close + 1;
    }
    return name;
}

}  // namespace quillet
