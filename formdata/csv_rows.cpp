/*
 * Splits CSV bytes into records with a small scanner, takes the first record as the heading and
 * pairs each later record's cells with the heading's names. A record of the wrong width becomes a
 * row carrying a problem, and the rest of the file is still read. Blank lines are skipped without
 * using a row number. Too many cells in a record, or too many rows, raise UserMessageError.
 */
#include "formdata/csv_rows.h"

#include "errors/user_message_error.h"
#include "formdata/answer_file_limits.h"

namespace quillet {

namespace {

using Cells = std::vector<std::string>;

// Reads one record from the position; false at the end of the bytes.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view bytes) : bytes_(bytes) {
        // Skipping the UTF-8 byte order mark keeps it out of the first column's name.
        if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") position_ = 3;
    }

    // A quote opens a quoted part only at the start of an empty cell; text after the closing quote
    // is appended, so `"a"b` gives `ab`. A lone CR stays in the cell. The final cell is pushed
    // even without a line end, and a blank line yields a single empty cell. An unclosed quote
    // takes everything to the end of the bytes.
    bool next(Cells& cells) {
        cells.clear();
        if (position_ >= bytes_.size()) return false;
        std::string cell;
        while (position_ < bytes_.size()) {
            const char c = bytes_[position_++];
            if (c == '"' && cell.empty() && !quotedCell_) {
                quoted(cell);
                quotedCell_ = true;
            } else if (c == ',') {
                push(cells, cell);
            } else if (c == '\n' || (c == '\r' && peek() == '\n')) {
                if (c == '\r') ++position_;
                break;
            } else {
                cell += c;
            }
        }
        push(cells, cell);
        return true;
    }

private:
    char peek() const { return position_ < bytes_.size() ? bytes_[position_] : '\0'; }

    // Inside quotes a doubled quote adds one quote, and commas and line breaks are kept as text.
    void quoted(std::string& cell) {
        while (position_ < bytes_.size()) {
            const char c = bytes_[position_++];
            if (c != '"') {
                cell += c;
            } else if (peek() == '"') {
                cell += '"';
                ++position_;
            } else {
                return;
            }
        }
    }

    // The limit counts cells within one record. The cell is cleared after the move because a
    // moved-from string's contents are unspecified, and next() checks cell.empty().
    void push(Cells& cells, std::string& cell) {
        if (cells.size() >= kMaxAnswersInFile)
            throw UserMessageError(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
        cells.push_back(std::move(cell));
        cell.clear();
        quotedCell_ = false;
    }

    std::string_view bytes_;
    size_t position_ = 0;
    bool quotedCell_ = false;
};

// Example of the problem text: "Row 3 has 2 cells where the heading names 4 columns."; such a row
// carries no cells.
AnswerRow rowOf(size_t number, const Cells& heading, Cells& cells) {
    AnswerRow row;
    row.number = number;
    if (cells.size() != heading.size()) {
        row.problem = "Row " + std::to_string(number) + " has " + std::to_string(cells.size()) +
                      " cells where the heading names " + std::to_string(heading.size()) + " columns.";
        return row;
    }
    for (size_t i = 0; i < cells.size(); ++i) row.cells.push_back({heading[i], std::move(cells[i])});
    return row;
}

}  // namespace

std::vector<AnswerRow> readCsvRows(std::string_view bytes) {
    // Checked here as well, so the limit also holds for bytes that did not come through
    // readAnswerFileBytes.
    if (bytes.size() > kMaxAnswerFileBytes)
        throw UserMessageError(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
    CsvScanner scanner(bytes);
    Cells heading, cells;
    // An empty file, or a first line that is blank, has no heading.
    if (!scanner.next(heading) || (heading.size() == 1 && heading[0].empty()))
        throw UserMessageError(ErrorKind::unsupported, "The CSV file has no heading naming its columns.");
    std::vector<AnswerRow> rows;
    size_t number = 0;
    while (scanner.next(cells)) {
        // Blank lines are skipped before numbering, so numbers count data rows, not lines of the
        // file.
        if (cells.size() == 1 && cells[0].empty()) continue;
        if (rows.size() >= kMaxAnswerRows)
            throw UserMessageError(ErrorKind::beyondLimits,
                                   "The answers file holds more rows than can be read.");
        rows.push_back(rowOf(++number, heading, cells));
    }
    return rows;
}

}  // namespace quillet
