/*
 * Turns parsed PDF values back into PDF syntax, and formats the numbers, strings and colours the
 * writers put into content streams. writeValue dispatches on the value's kind and recurses through
 * arrays and dictionaries. A number read from a file keeps its original text while that text still
 * parses to the same value, so copied objects keep their written numbers.
 */
#include "pdf/write/pdf_serializer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pdf/read/pdf_scanner.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr double kWholeNumberLimit = 1e15;
constexpr char kHexDigitsLower[] = "0123456789abcdef";
constexpr char kHexDigitsUpper[] = "0123456789ABCDEF";

void writeString(std::string& out, const std::string& bytes) {
    bool printable = true;
    // Literal form is used only when every byte is printable ASCII (32 to 126), escaping
    // parentheses and backslash: a(b becomes (a\(b). Any other byte sends the whole string to
    // lowercase hex, so a newline is written <0a>. An empty string stays ().
    for (unsigned char byte : bytes)
        if (byte < 32 || byte > 126) printable = false;
    if (printable) {
        out += '(';
        for (char c : bytes) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c;
        }
        out += ')';
        return;
    }
    out += '<';
    for (unsigned char byte : bytes) {
        out += kHexDigitsLower[byte >> 4];
        out += kHexDigitsLower[byte & 15];
    }
    out += '>';
}

bool needsNameEscape(unsigned char byte) {
    // Whitespace, control bytes, bytes above 126, delimiters and the # escape itself become #XX,
    // so the name A B is written /A#20B.
    if (byte < 33 || byte > 126) return true;
    return std::string_view("()<>[]{}/%#").find(static_cast<char>(byte)) != std::string_view::npos;
}

void writeName(std::string& out, std::string_view text) {
    out += '/';
    for (unsigned char byte : text) {
        if (needsNameEscape(byte)) {
            out += '#';
            out += kHexDigitsUpper[byte >> 4];
            out += kHexDigitsUpper[byte & 15];
        } else {
            out += static_cast<char>(byte);
        }
    }
}

void writeNumber(std::string& out, const PdfNumber& number) {
    if (number.token) {
        // The text read from the file is kept when it still means the same value.
        if (auto reread = asShared<PdfNumber>(parseNumberToken(*number.token))) {
            bool same = number.isInteger ? (reread->isInteger && reread->integer == number.integer)
                                         : (reread->value() == number.real);
            if (same) {
                out += *number.token;
                return;
            }
        }
    }
    out += number.isInteger ? formatNumber(number.integer) : formatNumber(number.real);
}

void writeDict(std::string& out, const PdfDict& dict) {
    out += "<<";
    for (const auto& [key, value] : dict.entries()) {
        // No separator between entries is needed, because each key starts with the / delimiter.
        writeName(out, key);
        out += ' ';
        writeValue(out, value);
    }
    out += ">>";
}

}  // namespace

std::string formatNumber(int64_t value) {
    return std::to_string(value);
}

std::string formatNumber(double value) {
    // Infinities and NaN have no PDF form, so they become 0.
    if (!std::isfinite(value)) return "0";
    if (value == std::trunc(value) && std::fabs(value) < kWholeNumberLimit)
        return std::to_string(static_cast<int64_t>(value));
    char buffer[512];
    if (std::fabs(value) >= kWholeNumberLimit) {
        // Far beyond any page coordinate; written whole, without an exponent.
        std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
        return buffer;
    }
    // Round half away from zero at the fourth decimal.
    double scaled = std::round(value * 10000.0);
    std::snprintf(buffer, sizeof buffer, "%.4f", scaled / 10000.0);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

void writeValue(std::string& out, const PdfObjectPtr& value) {
    if (!value) {
        out += "null";
        return;
    }
    switch (value->kind()) {
        case PdfKind::null:
            out += "null";
            break;
        case PdfKind::boolean:
            out += as<PdfBool>(value)->value ? "true" : "false";
            break;
        case PdfKind::number:
            writeNumber(out, *as<PdfNumber>(value));
            break;
        case PdfKind::string:
            writeString(out, as<PdfString>(value)->bytes);
            break;
        case PdfKind::name:
            writeName(out, as<PdfName>(value)->text);
            break;
        case PdfKind::array: {
            out += '[';
            bool first = true;
            for (const auto& item : as<PdfArray>(value)->items) {
                if (!first) out += ' ';
                first = false;
                writeValue(out, item);
            }
            out += ']';
            break;
        }
        case PdfKind::dict:
            writeDict(out, *as<PdfDict>(value));
            break;
        case PdfKind::stream: {
            auto* stream = as<PdfStream>(value);
            // Length is set on a copy to the data's real size, so the stored dictionary is
            // unchanged. The newline before endstream is outside that count.
            auto dict = stream->dict->copy();
            dict->set("Length", std::make_shared<PdfNumber>(static_cast<int64_t>(stream->data.size())));
            writeDict(out, *dict);
            out += "\nstream\n";
            out += stream->data;
            out += "\nendstream";
            break;
        }
        case PdfKind::ref: {
            auto* ref = as<PdfRef>(value);
            out += std::to_string(ref->number) + " " + std::to_string(ref->generation) + " R";
            break;
        }
    }
}

std::string encodeTextString(std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    // When every UTF-16 unit is below 128, the text is written one byte per unit. Otherwise every
    // unit, surrogates included, becomes two big-endian bytes after FE FF, so é gives FE FF 00 E9.
    const bool ascii = std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 128; });
    std::string bytes;
    if (ascii) {
        for (char16_t unit : units) bytes += static_cast<char>(unit);
        return bytes;
    }
    bytes = "\xFE\xFF";
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

std::string formatRgb(uint32_t rgb) {
    auto component = [&](int shift) {
        // 0xFF8000 gives "1 0.502 0", since 128/255 = 0.50196 rounds to 0.502.
        return formatNumber(static_cast<double>((rgb >> shift) & 0xFF) / 255.0);
    };
    return component(16) + " " + component(8) + " " + component(0);
}

}  // namespace quillet
