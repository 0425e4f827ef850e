/*
 * Scans raw bytes for "N G obj" object headers and for the "trailer" keyword followed by a
 * dictionary, without parsing PDF syntax. findObjectHeaders makes one pass: it skips non-digits,
 * and at the start of each digit run matchHeaderAt tries a header with a ByteCursor. On success
 * the pass resumes after "obj"; on failure it skips the whole digit run, so no number is ever
 * tried from its middle. findTrailerDictionaries uses repeated substring search.
 */
#include "pdf/read/object_header_scan.h"

namespace quillet {

namespace {

constexpr std::string_view kTrailer = "trailer";

bool isDigitByte(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

// White space as a regular expression's \s sees bytes read as ISO 8859-1.
bool isScanSpace(unsigned char byte) {
    return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0xA0;
}

bool isWordByte(unsigned char byte) {
    return isDigitByte(byte) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_';
}

class ByteCursor {
public:
    ByteCursor(std::string_view bytes, size_t at) : bytes_(bytes), at_(at) {}
    size_t at() const { return at_; }
    unsigned char byteAt(size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

    size_t skipDigits() {
        size_t start = at_;
        while (at_ < bytes_.size() && isDigitByte(byteAt(at_))) ++at_;
        return at_ - start;
    }
    size_t skipSpace() {
        size_t start = at_;
        while (at_ < bytes_.size() && isScanSpace(byteAt(at_))) ++at_;
        return at_ - start;
    }
    bool skipLiteral(std::string_view literal) {
        // substr clamps at the end of the bytes, so a literal that would run past the end compares
        // shorter and fails. The position itself never passes the end, because every skip stops
        // there.
        if (bytes_.substr(at_, literal.size()) != literal) return false;
        at_ += literal.size();
        return true;
    }
    bool atWordBoundaryAfterWord() const { return at_ >= bytes_.size() || !isWordByte(byteAt(at_)); }

private:
    std::string_view bytes_;
    size_t at_;
};

int64_t digitsValue(std::string_view digits) {
    int64_t value = 0;
    // Receives only digit bytes, at most 8 or 5 of them, so the value always fits in int64_t.
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Tries a header at a digit run that starts at `start`; gives its end, or 0.
size_t matchHeaderAt(std::string_view bytes, size_t start, ObjectHeaderMatch& match) {
    ByteCursor cursor(bytes, start);
    size_t numberLength = cursor.skipDigits();
    // The number has at least one digit, because the caller starts at a digit. At least one space
    // byte must follow it.
    if (numberLength > kHeaderScanMaxObjectDigits || cursor.skipSpace() == 0) return 0;
    size_t generationStart = cursor.at();
    size_t generationLength = cursor.skipDigits();
    if (generationLength == 0 || generationLength > kHeaderScanMaxGenerationDigits) return 0;
    // The boundary rejects "12 0 object" but accepts "12 0 obj<<" or "12 0 obj" at the very end.
    if (cursor.skipSpace() == 0 || !cursor.skipLiteral("obj") || !cursor.atWordBoundaryAfterWord()) return 0;
    // offset is where the object number begins, not where "obj" begins.
    match = {start, digitsValue(bytes.substr(start, numberLength)),
             digitsValue(bytes.substr(generationStart, generationLength))};
    return cursor.at();
}

}  // namespace

std::vector<ObjectHeaderMatch> findObjectHeaders(std::string_view bytes) {
    std::vector<ObjectHeaderMatch> matches;
    size_t at = 0;
    while (at < bytes.size()) {
        auto byte = static_cast<unsigned char>(bytes[at]);
        if (!isDigitByte(byte)) {
            ++at;
            continue;
        }
        // `at` begins a digit run: the byte before it (if any) is not a digit.
        ObjectHeaderMatch match{};
        if (size_t end = matchHeaderAt(bytes, at, match)) {
            matches.push_back(match);
            // Resuming after "obj" keeps matches from overlapping.
            at = end;
            continue;
        }
        while (at < bytes.size() && isDigitByte(static_cast<unsigned char>(bytes[at]))) ++at;
    }
    return matches;
}

std::vector<size_t> findTrailerDictionaries(std::string_view bytes) {
    std::vector<size_t> positions;
    // After a miss the next search starts one byte on, so overlapping occurrences are still found.
    for (size_t at = bytes.find(kTrailer); at != std::string_view::npos; at = bytes.find(kTrailer, at + 1)) {
        ByteCursor cursor(bytes, at + kTrailer.size());
        cursor.skipSpace();
        if (cursor.skipLiteral("<<")) {
            // The recorded position is just past the keyword, before any white space.
            positions.push_back(at + kTrailer.size());
            // Set to the second '<', so the next search starts right after "<<".
            at = cursor.at() - 1;
        }
    }
    return positions;
}

}  // namespace quillet
