/*
 * Turns the bytes of PDF text strings and names into UTF-8 and back. decodeTextString picks a
 * decoder by the leading byte-order mark: UTF-16BE and checked UTF-8 go to the two local helpers,
 * and anything else is read one character a byte. textOf applies the matching decoder to a string
 * or a name object.
 */
#include "pdf/read/text_string.h"

#include <cstdint>

#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string decodeUtf16BigEndian(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() / 2);
    size_t i = 0;
    auto unitAt = [&](size_t at) {
        return static_cast<char32_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                     static_cast<unsigned char>(bytes[at + 1]));
    };
    // The loop needs two bytes for each unit, so an odd final byte is dropped: 00 41 42 gives "A".
    while (i + 1 < bytes.size()) {
        char32_t unit = unitAt(i);
        i += 2;
        // The next unit is only read when two more bytes remain; when the two units make no pair,
        // the first is emitted alone and the second is read again as the next unit.
        if (i + 1 < bytes.size()) {
            if (auto pair = surrogatePair(unit, unitAt(i))) {
                i += 2;
                appendUtf8(text, *pair);
                continue;
            }
        }
        if (unit < 0x80)
            text.push_back(static_cast<char>(unit));  // the common case, without the general encoder
        else
            appendUtf8(text, unit);
    }
    return text;
}

std::string sanitiseUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        size_t length = wellFormedUtf8Length(bytes);
        // A byte that starts no well-formed sequence becomes one U+FFFD and only that byte is
        // skipped, so "A", FF, "B" gives A, U+FFFD, B.
        if (length == 0) {
            appendUtf8(text, kReplacement);
            bytes.remove_prefix(1);
        } else {
            text.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return text;
}

}  // namespace

std::string decodeTextString(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return decodeUtf16BigEndian(bytes.substr(2));
    if (bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF')
        return sanitiseUtf8(bytes.substr(3));
    return latin1ToUtf8(bytes);
}

std::string latin1ToUtf8(std::string_view bytes) {
    // Most names and texts are plain ASCII, which reads the same in both.
    bool ascii = true;
    for (char byte : bytes) ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
    if (ascii) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size());
    for (char byte : bytes) appendUtf8(text, static_cast<unsigned char>(byte));
    return text;
}

std::string utf8ToLatin1(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length = wellFormedUtf8Length(utf8.substr(i));
        auto lead = static_cast<unsigned char>(utf8[i]);
        // A well-formed two-byte sequence led by at most C3 encodes a code point below 256: C3 A9
        // gives (0x03 << 6) | 0x29 = 0xE9.
        if (length == 2 && lead <= 0xC3) {
            bytes +=
                static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        } else {
            // A malformed byte is copied unchanged and skipped alone, so the loop always advances.
            if (length == 0) length = 1;
            bytes.append(utf8.substr(i, length));
        }
        i += length;
    }
    return bytes;
}

std::string textOf(const PdfObjectPtr& value) {
    if (auto* string = as<PdfString>(value)) return decodeTextString(string->bytes);
    if (auto* name = as<PdfName>(value)) return latin1ToUtf8(name->text);
    return {};
}

}  // namespace quillet
