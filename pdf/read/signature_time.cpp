/*
 * Rewrites a PDF date string as a readable date and time by copying its digit groups into fixed
 * places. Missing month and day become 01, missing time parts become 00, and an offset is added
 * only when a valid one follows the digits.
 */
#include "pdf/read/signature_time.h"

#include <cctype>
#include <string_view>

namespace quillet {

namespace {

constexpr size_t kYearDigits = 4;
constexpr size_t kPartDigits = 2;
constexpr int kPartsAfterYear = 5;  // month, day, hour, minute, second

bool digitsAt(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return false;
    for (size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Reads the text after the last digit group: "Z" gives " +00:00", "+01'00'" and "+0100" give "
// +01:00", "-05" gives " -05:00", and anything else gives nothing.
std::string offsetOf(std::string_view rest) {
    if (rest.empty()) return {};
    if (rest[0] == 'Z') return " +00:00";
    if ((rest[0] != '+' && rest[0] != '-') || !digitsAt(rest, 1, kPartDigits)) return {};
    std::string offset = " " + std::string(1, rest[0]) + std::string(rest.substr(1, kPartDigits)) + ":";
    const size_t minutes = rest.size() > 3 && rest[3] == '\'' ? 4 : 3;
    offset += digitsAt(rest, minutes, kPartDigits) ? std::string(rest.substr(minutes, kPartDigits)) : "00";
    return offset;
}

}  // namespace

std::string readableSignatureTime(const std::string& pdfDate) {
    std::string_view text = pdfDate;
    if (text.substr(0, 2) == "D:") text.remove_prefix(2);
    if (!digitsAt(text, 0, kYearDigits)) return pdfDate;
    std::string parts[kPartsAfterYear] = {"01", "01", "00", "00", "00"};
    size_t at = kYearDigits;
    // Stops at the first part that is not two digits, leaving `at` on the offset: "D:202612Z"
    // gives "2026-12-01 00:00:00 +00:00".
    for (std::string& part : parts) {
        if (!digitsAt(text, at, kPartDigits)) break;
        part = std::string(text.substr(at, kPartDigits));
        at += kPartDigits;
    }
    return std::string(text.substr(0, kYearDigits)) + "-" + parts[0] + "-" + parts[1] + " " + parts[2] + ":" +
           parts[3] + ":" + parts[4] + offsetOf(text.substr(at));
}

}  // namespace quillet
