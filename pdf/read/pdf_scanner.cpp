/*
 * Turns the bytes of a PDF buffer into objects: skipSpace drops white space and comments,
 * nextToken cuts out runs of regular bytes, and parseValue looks at the first byte to choose a
 * string, name, dictionary, array or keyword-or-number reader. Containers call back into
 * parseValue at one more depth, so nesting past kMaxNestingDepth throws before any deeper item is
 * read. Arrays and dictionaries gather their members in the per-depth lists of a ContainerScratch,
 * which is shared or made on first use, and copy them out at the closing bracket. An integer
 * followed by a generation and R becomes a reference, and the highest such object number is
 * recorded.
 */
#include "pdf/read/pdf_scanner.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <string>

#include "pdf/read/pdf_errors.h"

namespace quillet {

namespace {

// Longest prefix of an unknown keyword that is copied into the error message.
constexpr size_t kMaxKeywordShown = 20;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the shape [+-]? (digits (. digits*)? | . digits) ([eE][+-]?digits)?
bool isRealShape(std::string_view token) {
    // Accepts "3.", ".5" and "-1.5e+3"; refuses ".", "+" and "1e", and refuses "1.2.3" because
    // bytes remain after the shape.
    size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    size_t intDigits = 0;
    while (i < token.size() && isDigit(token[i])) ++i, ++intDigits;
    size_t fracDigits = 0;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && isDigit(token[i])) ++i, ++fracDigits;
    }
    // A lone sign or point has no digits on either side, so it is not a number.
    if (intDigits + fracDigits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < token.size() && isDigit(token[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == token.size();
}

// Called only for tokens that isRealShape accepted. The sign is removed first so that only the
// magnitude goes to from_chars, which does not accept a leading '+'.
double parseReal(std::string_view token) {
    bool negative = false;
    std::string_view rest = token;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    double value = 0;
    auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large keeps the largest finite value, too small becomes 0, so no
        // infinity ever enters a document.
        bool exponentNegative =
            rest.find("e-") != std::string_view::npos || rest.find("E-") != std::string_view::npos;
        // Tells an out-of-range magnitude that was too large from one that was too small: "1e400"
        // has whole digits and no negative exponent, so it becomes the largest double, while
        // "1e-400" and ".5e-999" become 0.
        bool wholeDigits = !rest.empty() && rest[0] != '.' && rest.find_first_not_of("0.") != 0;
        value = (wholeDigits && !exponentNegative) ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

// Accepts an optional sign followed by one or more decimal digits and nothing else: "12", "-0" and
// "+7" pass, while "1.0", "-" and "" give none. Values outside the signed 64-bit range also give
// none, so parseNumberToken then reads them as reals.
std::optional<int64_t> parseIntegerToken(std::string_view token) {
    std::string_view digits = token;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    // Parse the magnitude as unsigned so that the most negative value fits.
    uint64_t magnitude = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Fails when the digits do not fit in 64 unsigned bits.
    if (result.ec != std::errc()) return std::nullopt;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (!negative) {
        if (magnitude > kMaxPositive) return std::nullopt;
        return static_cast<int64_t>(magnitude);
    }
    // A negative magnitude may be one more than the largest positive value. "-9223372036854775808"
    // gives the minimum, which negating a positive int64 could not produce.
    if (magnitude > kMaxPositive + 1) return std::nullopt;
    if (magnitude == kMaxPositive + 1) return std::numeric_limits<int64_t>::min();
    return -static_cast<int64_t>(magnitude);
}

// Tries integer first, so "5" keeps an integer value; otherwise it tries a real such as "5.0" or
// ".5". It returns null when neither shape fits, and the token's text is stored with the value.
PdfObjectPtr parseNumberToken(std::string_view token) {
    if (auto integer = parseIntegerToken(token))
        return std::make_shared<PdfNumber>(*integer, std::string(token));
    if (isRealShape(token)) return std::make_shared<PdfNumber>(parseReal(token), std::string(token));
    return nullptr;
}

// A comment runs from '%' up to the next CR or LF, and that line end is left for the white-space
// branch on the next pass.
void PdfScanner::skipSpace() {
    while (position_ < buffer_.size()) {
        auto byte = static_cast<unsigned char>(buffer_[position_]);
        if (isPdfWhiteSpace(byte)) {
            ++position_;
        } else if (byte == '%') {
            while (position_ < buffer_.size() && buffer_[position_] != '\r' && buffer_[position_] != '\n')
                ++position_;
        } else {
            return;
        }
    }
}

std::optional<std::string_view> PdfScanner::nextToken() {
    skipSpace();
    size_t start = position_;
    while (position_ < buffer_.size() && isPdfRegular(static_cast<unsigned char>(buffer_[position_])))
        ++position_;
    // An empty run means the position is at a delimiter or at the end.
    if (position_ == start) return std::nullopt;
    return buffer_.substr(start, position_ - start);
}

// Puts the position back to where it was before the call, including any white space or comment
// that nextToken skipped.
std::optional<std::string_view> PdfScanner::peekToken() {
    size_t saved = position_;
    auto token = nextToken();
    position_ = saved;
    return token;
}

// Throws a damaged error when the next token is missing or different; on success the position is
// just after the keyword.
void PdfScanner::expectKeyword(std::string_view keyword) {
    auto token = nextToken();
    if (!token || *token != keyword)
        throw UserMessageError(ErrorKind::damaged,
                               "Expected \"" + std::string(keyword) + "\" in the PDF structure.");
}

// Depth counts the enclosing containers: the top call has 0, and each array or dictionary reads
// its members at one more. Only the first byte picks the reader, and "<<" is told from "<" by the
// second byte.
PdfObjectPtr PdfScanner::parseValue(int depth) {
    if (depth > kMaxNestingDepth) throw PdfNestingTooDeepError();
    skipSpace();
    if (atEnd()) throw UserMessageError(ErrorKind::damaged, "The PDF ends unexpectedly.");
    char byte = buffer_[position_];
    if (byte == '(') return parseLiteralString();
    if (byte == '/') return parseName();
    if (byte == '<') {
        if (position_ + 1 < buffer_.size() && buffer_[position_ + 1] == '<') return parseDictionary(depth);
        return parseHexString();
    }
    if (byte == '[') return parseArray(depth);
    return parseKeywordOrNumber();
}

// Starts at the '(' and returns after the ')' that brings nesting back to zero, so balanced inner
// parentheses stay in the text: "(a(b)c)" gives "a(b)c".
PdfObjectPtr PdfScanner::parseLiteralString() {
    ++position_;
    std::string bytes;
    int nesting = 1;
    while (position_ < buffer_.size()) {
        char byte = buffer_[position_++];
        if (byte == '(') {
            ++nesting;
            bytes.push_back(byte);
        } else if (byte == ')') {
            if (--nesting == 0) return std::make_shared<PdfString>(std::move(bytes));
            bytes.push_back(byte);
        } else if (byte == '\\') {
            // A backslash as the last byte leaves the loop and ends in the not-closed error.
            if (position_ >= buffer_.size()) break;
            char escaped = buffer_[position_++];
            switch (escaped) {
                // A backslash before a line end joins the two lines and adds nothing; for CR LF,
                // both bytes are skipped.
                case '\n':
                    break;
                case '\r':
                    if (position_ < buffer_.size() && buffer_[position_] == '\n') ++position_;
                    break;
                case 'n':
                    bytes.push_back('\n');
                    break;
                case 'r':
                    bytes.push_back('\r');
                    break;
                case 't':
                    bytes.push_back('\t');
                    break;
                case 'b':
                    bytes.push_back('\b');
                    break;
                case 'f':
                    bytes.push_back('\f');
                    break;
                default:
                    // Reads up to three octal digits: "\101" gives 'A' (65) and "\7" gives byte 7.
                    // Only the low eight bits are kept, so "\777" (511) gives 0xFF.
                    if (escaped >= '0' && escaped <= '7') {
                        int value = escaped - '0';
                        for (int count = 1; count < 3 && position_ < buffer_.size() &&
                                            buffer_[position_] >= '0' && buffer_[position_] <= '7';
                             ++count)
                            value = value * 8 + (buffer_[position_++] - '0');
                        bytes.push_back(static_cast<char>(value & 0xFF));
                    } else {
                        // Any other escaped byte stands for itself, so "\(" gives '(' and "\\"
                        // gives '\'.
                        bytes.push_back(escaped);
                    }
            }
        } else {
            bytes.push_back(byte);
        }
    }
    throw UserMessageError(ErrorKind::damaged, "A PDF text string is not closed.");
}

// Pairs of hex digits become bytes, white space between them is ignored, and any other byte
// throws. An odd digit left at '>' is padded with zero: "<4142A>" gives 'A', 'B', 0xA0.
PdfObjectPtr PdfScanner::parseHexString() {
    ++position_;
    std::string bytes;
    int high = -1;
    while (position_ < buffer_.size()) {
        auto byte = static_cast<unsigned char>(buffer_[position_++]);
        if (byte == '>') {
            if (high >= 0) bytes.push_back(static_cast<char>(high << 4));
            return std::make_shared<PdfString>(std::move(bytes));
        }
        if (isPdfWhiteSpace(byte)) continue;
        int digit = hexDigitValue(byte);
        if (digit < 0)
            throw UserMessageError(ErrorKind::damaged, "A PDF hex string contains invalid characters.");
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<char>((high << 4) | digit));
            high = -1;
        }
    }
    throw UserMessageError(ErrorKind::damaged, "A PDF hex string is not closed.");
}

PdfObjectPtr PdfScanner::parseName() {
    return std::make_shared<PdfName>(parseNameText());
}

// Starts at the '/' and reads the regular bytes after it; "/" alone gives an empty name.
std::string PdfScanner::parseNameText() {
    ++position_;
    size_t start = position_;
    while (position_ < buffer_.size() && isPdfRegular(static_cast<unsigned char>(buffer_[position_])))
        ++position_;
    std::string_view raw = buffer_.substr(start, position_ - start);
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // Decodes a '#' only when two valid hex digits follow it: "A#20B" gives "A B", while "A#2"
        // and "A#zz" keep the '#' and the following bytes as written.
        if (raw[i] == '#' && i + 2 < raw.size()) {
            int high = hexDigitValue(static_cast<unsigned char>(raw[i + 1]));
            int low = hexDigitValue(static_cast<unsigned char>(raw[i + 2]));
            if (high >= 0 && low >= 0) {
                text.push_back(static_cast<char>((high << 4) | low));
                i += 2;
                continue;
            }
        }
        text.push_back(raw[i]);
    }
    return text;
}

// Depth here is the key's depth, one more than its dictionary's. A key that does not start with
// '/', or one read too deep, goes through parseValue so that it throws the same errors as any
// other value; anything that is not a name then throws.
std::string PdfScanner::parseKey(int depth) {
    // The common case without a value object made only to take its text.
    if (depth <= kMaxNestingDepth && buffer_[position_] == '/') return parseNameText();
    auto key = asShared<PdfName>(parseValue(depth));
    if (!key) throw UserMessageError(ErrorKind::damaged, "A PDF dictionary key is not a name.");
    return std::move(key->text);
}

// Reads from "<<" to the matching ">>", holding keys and values in the list for this depth. Deeper
// containers use their own lists, so this list is not disturbed by the recursion.
PdfObjectPtr PdfScanner::parseDictionary(int depth) {
    position_ += 2;
    std::vector<PdfDict::Entry>& entries = scratch().entriesAt(depth);
    for (;;) {
        skipSpace();
        if (atEnd()) throw UserMessageError(ErrorKind::damaged, "A PDF dictionary is not closed.");
        if (buffer_[position_] == '>' && position_ + 1 < buffer_.size() && buffer_[position_ + 1] == '>') {
            position_ += 2;
            auto dict = std::make_shared<PdfDict>();
            dict->reserve(entries.size());
            // In the order read, so that a repeated key keeps the last value.
            for (auto& [key, value] : entries) dict->set(std::move(key), std::move(value));
            // Leaves this depth's scratch list empty for the next container at the same depth.
            entries.clear();
            return dict;
        }
        // Keys and values are read one level deeper, so a dictionary already at kMaxNestingDepth
        // can only be empty: reading any key throws.
        std::string key = parseKey(depth + 1);
        auto value = parseValue(depth + 1);
        // A null value is the same as no entry: it is not stored, and it
        // takes away nothing an earlier duplicate key gave.
        if (value->kind() != PdfKind::null) entries.emplace_back(std::move(key), std::move(value));
    }
}

// Items are collected in this depth's list and moved, at the ']', into a new vector of exactly
// their count.
PdfObjectPtr PdfScanner::parseArray(int depth) {
    ++position_;
    std::vector<PdfObjectPtr>& items = scratch().itemsAt(depth);
    for (;;) {
        skipSpace();
        if (atEnd()) throw UserMessageError(ErrorKind::damaged, "A PDF array is not closed.");
        if (buffer_[position_] == ']') {
            ++position_;
            auto array = std::make_shared<PdfArray>(std::vector<PdfObjectPtr>(
                std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())));
            items.clear();
            return array;
        }
        items.push_back(parseValue(depth + 1));
    }
}

// A scanner built without shared scratch makes its own on the first container and keeps it for as
// long as the scanner exists.
ContainerScratch& PdfScanner::scratch() {
    if (!scratch_) {
        ownScratch_ = std::make_unique<ContainerScratch>();
        scratch_ = ownScratch_.get();
    }
    return *scratch_;
}

// Called just after a non-negative integer. On "0 R" it consumes both tokens and returns the
// generation. Otherwise, as in "5 0 obj" or "5 -1 R", the position goes back and the integer
// stands alone.
std::optional<int64_t> PdfScanner::referenceGenerationAhead() {
    size_t saved = position_;
    auto second = nextToken();
    if (second) {
        auto generation = parseIntegerToken(*second);
        if (generation && *generation >= 0) {
            auto third = nextToken();
            if (third && *third == "R") return generation;
        }
    }
    position_ = saved;
    return std::nullopt;
}

PdfObjectPtr PdfScanner::parseKeywordOrNumber() {
    auto token = nextToken();
    if (!token) {
        // The byte here is a delimiter that no reader takes, such as ')', ']' or '{', and the
        // position moves past it before the throw.
        ++position_;
        throw UserMessageError(ErrorKind::damaged, "Unexpected character in the PDF structure.");
    }
    if (*token == "true") return std::make_shared<PdfBool>(true);
    if (*token == "false") return std::make_shared<PdfBool>(false);
    if (*token == "null") return PdfNull::instance();
    if (auto integer = parseIntegerToken(*token)) {
        // A reference is made without first making the number it begins with.
        if (*integer >= 0) {
            if (auto generation = referenceGenerationAhead()) {
                // Keeps the largest object number named so far: after "3 0 R" and then "12 0 R",
                // highestReference reports 12.
                highestReference_ = std::max(highestReference_, *integer);
                return std::make_shared<PdfRef>(*integer, *generation);
            }
        }
        return std::make_shared<PdfNumber>(*integer, std::string(*token));
    }
    // Integers were handled above, so only a real or a non-number is left here; an integer too
    // large for 64 bits ends up here and becomes a real.
    if (auto number = parseNumberToken(*token)) return number;
    // Only printable characters reach the message, whatever the bytes were.
    std::string shown;
    // Looks at no more than kMaxKeywordShown bytes and drops anything outside printable ASCII.
    for (char c : token->substr(0, kMaxKeywordShown))
        if (c > ' ' && c < 0x7F) shown.push_back(c);
    if (shown.empty()) throw UserMessageError(ErrorKind::damaged, "Unexpected bytes in the PDF structure.");
    throw UserMessageError(ErrorKind::damaged, "Unexpected keyword \"" + shown + "\" in the PDF.");
}

}  // namespace quillet
