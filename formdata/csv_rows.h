#pragma once

#include <string_view>
#include <vector>

#include "formdata/answer_row.h"

namespace quillet {

// The rows of a CSV file (RFC 4180: quoted cells may hold commas, quotes
// doubled and line breaks; lines end in LF or CRLF; a UTF-8 byte order mark
// is skipped). The first line names the columns; each later line is a row
// whose cells answer the fields its columns name. A row with another number
// of cells than the heading carries a problem; an empty line is no row.
// Throws UserMessageError when there is no heading or the file passes the limits.
std::vector<AnswerRow> readCsvRows(std::string_view bytes);

}  // namespace quillet
