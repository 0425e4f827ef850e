/*
 * Converts text between UTF-8 and UTF-16 one code point at a time through char32_t values.
 * Decoding never stops: an ill-formed UTF-8 sequence becomes U+FFFD and an unpaired UTF-16
 * surrogate is passed on as its own value. Encoding turns values past U+10FFFF, and in UTF-8 also
 * surrogates, into U+FFFD. readUtf8Lead holds the lead-byte rules that both the decoder and
 * wellFormedUtf8Length apply.
 */
#include "unicode/utf_conversion.h"

#include <cstdint>

namespace quillet {

namespace {

// A surrogate unit has D800 or DC00 in its top six bits; the low ten bits are its payload.
constexpr std::uint32_t kSurrogateMask = 0xFC00;
constexpr std::uint32_t kHighSurrogate = 0xD800;
constexpr std::uint32_t kLowSurrogate = 0xDC00;
constexpr std::uint32_t kSurrogatePayload = 0x3FF;
constexpr std::uint32_t kSurrogatePayloadBits = 10;
constexpr std::uint32_t kFirstSurrogate = 0xD800;
constexpr std::uint32_t kLastSurrogate = 0xDFFF;
constexpr std::uint32_t kFirstSupplementary = 0x10000;
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-8: the largest value each sequence length holds, and the shape of its bytes.
constexpr std::uint32_t kLastOneByte = 0x7F;
constexpr std::uint32_t kLastTwoByte = 0x7FF;
constexpr std::uint32_t kLastThreeByte = 0xFFFF;
constexpr std::uint8_t kContinuationTag = 0x80;
constexpr std::uint8_t kContinuationPayload = 0x3F;
constexpr std::uint32_t kContinuationBits = 6;
constexpr std::uint8_t kTwoByteTag = 0xC0;
constexpr std::uint8_t kThreeByteTag = 0xE0;
constexpr std::uint8_t kFourByteTag = 0xF0;

bool isLowSurrogate(char16_t unit) {
    return (unit & kSurrogateMask) == kLowSurrogate;
}
bool isSurrogate(char32_t codePoint) {
    return codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate;
}

// What a UTF-8 lead byte announces: how many bytes follow and the range the
// first of them must lie in. The narrowed ranges after E0, ED, F0 and F4 are
// what rule out overlong forms, surrogates and values past U+10FFFF.
struct Utf8Lead {
    std::size_t continuationBytes = 0;
    char32_t payload = 0;
    std::uint8_t firstLow = 0x80;
    std::uint8_t firstHigh = 0xBF;
};

bool readUtf8Lead(std::uint8_t lead, Utf8Lead& result) {
    // C0 and C1 are absent because they could only encode values up to 7F, an overlong two-byte
    // form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        // The aggregate form also resets firstLow and firstHigh to their defaults, so a reused
        // Utf8Lead keeps no earlier bounds.
        result = {1, lead & 0x1Fu};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        result = {2, lead & 0x0Fu};
        // E0 followed by a byte below A0 would be an overlong three-byte form; ED followed by one
        // above 9F would encode D800 to DFFF.
        if (lead == 0xE0) result.firstLow = 0xA0;
        if (lead == 0xED) result.firstHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        result = {3, lead & 0x07u};
        // F0 below 90 would be overlong; F4 above 8F would pass 10FFFF.
        if (lead == 0xF0) result.firstLow = 0x90;
        if (lead == 0xF4) result.firstHigh = 0x8F;
    } else {
        return false;
    }
    return true;
}

// Like nextCodePoint, for UTF-8: stops at the first byte that cannot continue
// the sequence, leaving it to start the next one.
char32_t nextUtf8CodePoint(std::string_view utf8, std::size_t& index) {
    const auto lead = static_cast<std::uint8_t>(utf8[index++]);
    if (lead <= kLastOneByte) return lead;
    Utf8Lead sequence;
    // A stray continuation byte, C0, C1 or F5 to FF is consumed alone as U+FFFD.
    if (!readUtf8Lead(lead, sequence)) return kReplacementCharacter;
    std::uint8_t low = sequence.firstLow;
    std::uint8_t high = sequence.firstHigh;
    char32_t value = sequence.payload;
    for (std::size_t i = 0; i < sequence.continuationBytes; ++i) {
        if (index == utf8.size()) return kReplacementCharacter;
        const auto byte = static_cast<std::uint8_t>(utf8[index]);
        // The offending byte is not consumed, so bytes E2 41 give U+FFFD and then 'A'.
        if (byte < low || byte > high) return kReplacementCharacter;
        // Example: E2 82 AC: payload 2, then 2·64 + 2 = 0x82, then 0x82·64 + 0x2C = 0x20AC.
        value = (value << kContinuationBits) | (byte & kContinuationPayload);
        ++index;
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

void appendContinuation(std::string& out, char32_t codePoint, std::uint32_t shift) {
    out.push_back(static_cast<char>(kContinuationTag | ((codePoint >> shift) & kContinuationPayload)));
}

}  // namespace

bool isHighSurrogate(char32_t unit) {
    return unit >= kHighSurrogate && unit < kLowSurrogate;
}

char32_t nextCodePoint(std::u16string_view text, std::size_t& index) {
    const char16_t unit = text[index++];
    // A high surrogate without a following low one, and a lone low surrogate, come back as the
    // unit itself.
    if (!isHighSurrogate(unit) || index == text.size() || !isLowSurrogate(text[index])) return unit;
    const char16_t low = text[index++];
    // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return kFirstSupplementary + ((unit & kSurrogatePayload) << kSurrogatePayloadBits) +
           (low & kSurrogatePayload);
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
    // Surrogate values are not replaced here, so a lone surrogate from nextCodePoint goes back
    // into UTF-16 unchanged.
    if (codePoint > kLastCodePoint) codePoint = kReplacementCharacter;
    if (codePoint < kFirstSupplementary) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    const char32_t offset = codePoint - kFirstSupplementary;
    // Example: 0x1F600 has offset 0xF600, giving D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
    out.push_back(static_cast<char16_t>(kHighSurrogate + (offset >> kSurrogatePayloadBits)));
    out.push_back(static_cast<char16_t>(kLowSurrogate + (offset & kSurrogatePayload)));
}

void appendUtf8(std::string& out, char32_t codePoint) {
    // Surrogates cannot appear in UTF-8, so a lone one read from UTF-16 comes out as EF BF BD.
    if (codePoint > kLastCodePoint || isSurrogate(codePoint)) codePoint = kReplacementCharacter;
    if (codePoint <= kLastOneByte) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint <= kLastTwoByte) {
        // Example: 0xE9 gives C0 | 3 = C3, then 80 | 0x29 = A9.
        out.push_back(static_cast<char>(kTwoByteTag | (codePoint >> kContinuationBits)));
        appendContinuation(out, codePoint, 0);
    } else if (codePoint <= kLastThreeByte) {
        out.push_back(static_cast<char>(kThreeByteTag | (codePoint >> (2 * kContinuationBits))));
        appendContinuation(out, codePoint, kContinuationBits);
        appendContinuation(out, codePoint, 0);
    } else {
        out.push_back(static_cast<char>(kFourByteTag | (codePoint >> (3 * kContinuationBits))));
        appendContinuation(out, codePoint, 2 * kContinuationBits);
        appendContinuation(out, codePoint, kContinuationBits);
        appendContinuation(out, codePoint, 0);
    }
}

std::optional<char32_t> surrogatePair(char32_t high, char32_t low) {
    // Nothing unless high is D800 to DBFF and low is DC00 to DFFF; the arithmetic matches
    // nextCodePoint.
    if (!isHighSurrogate(high) || low < kLowSurrogate || low > kLastSurrogate) return std::nullopt;
    return kFirstSupplementary + ((high & kSurrogatePayload) << kSurrogatePayloadBits) +
           (low & kSurrogatePayload);
}

// The length of the one sequence at the front, 1 to 4, or 0 when it is ill-formed; later bytes are
// not looked at.
std::size_t wellFormedUtf8Length(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead <= kLastOneByte) return 1;
    Utf8Lead sequence;
    // A sequence cut short counts as ill-formed: F0 9F alone has two bytes where four are needed,
    // giving 0.
    if (!readUtf8Lead(lead, sequence) || bytes.size() <= sequence.continuationBytes) return 0;
    std::uint8_t low = sequence.firstLow;
    std::uint8_t high = sequence.firstHigh;
    for (std::size_t i = 1; i <= sequence.continuationBytes; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte < low || byte > high) return 0;
        low = 0x80;
        high = 0xBF;
    }
    return sequence.continuationBytes + 1;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string text;
    // UTF-16 never needs more units than the UTF-8 has bytes: each sequence of 1 to 3 bytes, and
    // each replaced run, gives one unit, and a 4-byte one gives two.
    text.reserve(utf8.size());
    for (std::size_t index = 0; index < utf8.size();) appendUtf16(text, nextUtf8CodePoint(utf8, index));
    return text;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) appendUtf8(utf8, nextCodePoint(text, index));
    return utf8;
}

}  // namespace quillet
