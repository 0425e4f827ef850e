#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pdf/read/pdf_object.h"

namespace quillet {

// Deepest container nesting a value may have; a container at this depth may
// still be empty, but anything inside it is refused.
constexpr int kMaxNestingDepth = 200;

// Reads PDF tokens and values from one byte buffer. The position only moves
// forward, except where peekToken and the reference look-ahead restore it.
class PdfScanner {
public:
    explicit PdfScanner(std::string_view buffer, size_t position = 0)
        : buffer_(buffer), position_(position < buffer.size() ? position : buffer.size()) {}

    size_t position() const { return position_; }
    void setPosition(size_t position) { position_ = position < buffer_.size() ? position : buffer_.size(); }
    bool atEnd() const { return position_ >= buffer_.size(); }
    std::string_view buffer() const { return buffer_; }

    void skipSpace();
    // The run of regular bytes at the position (after skipSpace), or none at a
    // delimiter or the end. The view points into the buffer.
    std::optional<std::string_view> nextToken();
    std::optional<std::string_view> peekToken();
    void expectKeyword(std::string_view keyword);
    PdfObjectPtr parseValue(int depth = 0);
    // The highest object number a reference read so far has named, or -1.
    int64_t highestReference() const { return highestReference_; }

private:
    PdfObjectPtr parseLiteralString();
    PdfObjectPtr parseHexString();
    PdfObjectPtr parseName();
    PdfObjectPtr parseDictionary(int depth);
    PdfObjectPtr parseArray(int depth);
    PdfObjectPtr parseKeywordOrNumber();
    // After a non-negative integer: "G R" following it makes a reference.
    std::optional<int64_t> referenceGenerationAhead();

    std::string_view buffer_;
    size_t position_;
    int64_t highestReference_ = -1;
};

bool isPdfWhiteSpace(unsigned char byte);
bool isPdfDelimiter(unsigned char byte);
bool isPdfRegular(unsigned char byte);

// Number tokens: a signed decimal integer in the 64-bit range, otherwise a
// signed decimal real (".5" and "-.5" included), otherwise not a number.
PdfObjectPtr parseNumberToken(std::string_view token);
std::optional<int64_t> parseIntegerToken(std::string_view token);

}  // namespace quillet
