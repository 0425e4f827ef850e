#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "pdf/read/pdf_object.h"

namespace quillet {

// Deepest container nesting a value may have; a container at this depth may
// still be empty, but anything inside it is refused.
constexpr int kMaxNestingDepth = 200;

// Lists for the items of the containers being read, one per nesting depth and
// reused from one container to the next, so that each array and dictionary
// is made once at its final size instead of growing item by item. A deque,
// so that reaching a deeper level leaves the shallower lists in place.
class ContainerScratch {
public:
    std::vector<PdfObjectPtr>& itemsAt(int depth) { return at(items_, depth); }
    std::vector<PdfDict::Entry>& entriesAt(int depth) { return at(entries_, depth); }

private:
    template <typename List>
    static List& at(std::deque<List>& lists, int depth) {
        while (lists.size() <= static_cast<size_t>(depth)) lists.emplace_back();
        List& list = lists[static_cast<size_t>(depth)];
        list.clear();
        return list;
    }

    std::deque<std::vector<PdfObjectPtr>> items_;
    std::deque<std::vector<PdfDict::Entry>> entries_;
};

// Reads PDF tokens and values from one byte buffer. The position only moves
// forward, except where peekToken and the reference look-ahead restore it.
class PdfScanner {
public:
    // `scratch`, when given, is shared with other scanners of the same
    // document, one at a time (a scanner never hands control away while it
    // is inside a container).
    explicit PdfScanner(std::string_view buffer, size_t position = 0, ContainerScratch* scratch = nullptr)
        : buffer_(buffer),
          position_(position < buffer.size() ? position : buffer.size()),
          scratch_(scratch) {}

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
    // The text of the name whose "/" stands at the position, "#xx" decoded.
    std::string parseNameText();
    // A dictionary key at `depth`: a name's text.
    std::string parseKey(int depth);
    PdfObjectPtr parseDictionary(int depth);
    PdfObjectPtr parseArray(int depth);
    PdfObjectPtr parseKeywordOrNumber();
    // After a non-negative integer: "G R" following it makes a reference.
    std::optional<int64_t> referenceGenerationAhead();
    ContainerScratch& scratch();

    std::string_view buffer_;
    size_t position_;
    ContainerScratch* scratch_;
    std::unique_ptr<ContainerScratch> ownScratch_;
    int64_t highestReference_ = -1;
};

// The classes of bytes in PDF syntax, one table lookup each: the scanner asks
// for every byte it passes.
enum class PdfByteClass : unsigned char { regular, whiteSpace, delimiter };
inline constexpr std::array<PdfByteClass, 256> kPdfByteClasses = [] {
    std::array<PdfByteClass, 256> classes{};
    for (char byte : {'\0', '\t', '\n', '\f', '\r', ' '})
        classes[static_cast<unsigned char>(byte)] = PdfByteClass::whiteSpace;
    for (char byte : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'})
        classes[static_cast<unsigned char>(byte)] = PdfByteClass::delimiter;
    return classes;
}();

inline bool isPdfWhiteSpace(unsigned char byte) {
    return kPdfByteClasses[byte] == PdfByteClass::whiteSpace;
}
inline bool isPdfDelimiter(unsigned char byte) {
    return kPdfByteClasses[byte] == PdfByteClass::delimiter;
}

// The value of a hexadecimal digit of either case; -1 for any other byte.
constexpr int hexDigitValue(unsigned char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}
inline bool isPdfRegular(unsigned char byte) {
    return kPdfByteClasses[byte] == PdfByteClass::regular;
}

// Number tokens: a signed decimal integer in the 64-bit range, otherwise a
// signed decimal real (".5" and "-.5" included), otherwise not a number.
PdfObjectPtr parseNumberToken(std::string_view token);
std::optional<int64_t> parseIntegerToken(std::string_view token);

}  // namespace quillet
