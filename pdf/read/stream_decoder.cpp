/*
 * Decodes a PDF stream's bytes by running them through the filters named in its Filter entry, in
 * order, each filter taking the output of the one before. The Filter and DecodeParms entries are
 * resolved through the caller's resolver and paired by position, and a Flate stage that has a
 * parameter dictionary also undoes a TIFF or PNG predictor. The ASCII decoders check the size
 * limit as they write, and each stage's output is checked against it again.
 */
#include "pdf/read/stream_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pdf/read/inflate.h"
#include "pdf/read/pdf_errors.h"
#include "pdf/read/pdf_scanner.h"

namespace quillet {

namespace {

// A single name gives one filter, and an array gives its resolved items, each of which must be a
// name. A missing entry or any other kind gives no filters, and the data is then returned as
// stored.
std::vector<std::string> filterNames(const PdfStream& stream, const PdfResolver& resolve) {
    auto filter = resolve(stream.dict->get("Filter"));
    if (auto* name = as<PdfName>(filter)) return {name->text};
    std::vector<std::string> names;
    if (auto* array = as<PdfArray>(filter)) {
        for (const auto& item : array->items) {
            auto* itemName = as<PdfName>(resolve(item));
            if (!itemName) throw PdfStructureError("filter is not a name");
            names.push_back(itemName->text);
        }
    }
    return names;
}

// An array pairs with the filters by position; anything else, including a missing entry, becomes
// the only parameter and goes with the first filter.
std::vector<PdfObjectPtr> decodeParameters(const PdfStream& stream, const PdfResolver& resolve) {
    auto parms = resolve(stream.dict->get("DecodeParms"));
    if (auto* array = as<PdfArray>(parms)) {
        std::vector<PdfObjectPtr> list;
        for (const auto& item : array->items) list.push_back(resolve(item));
        return list;
    }
    return {parms};
}

// A missing or null entry gives the fallback, a number gives its integer part, and any other kind
// throws.
int64_t predictorParameter(const PdfDict& parameters, std::string_view key, int64_t fallback,
                           const PdfResolver& resolve) {
    auto value = resolve(parameters.get(key));
    if (!value || value->kind() == PdfKind::null) return fallback;
    auto* number = as<PdfNumber>(value);
    if (!number) throw PdfStructureError("predictor parameter is not a number");
    return number->integerPart();
}

[[noreturn]] void invalidPredictorSettings() {
    throw UserMessageError(ErrorKind::damaged, "A PDF stream has invalid predictor settings.");
}

[[noreturn]] void beyondDecodeLimit() {
    throw PdfBeyondDecodeLimitError();
}

// A product past the int64 range throws as invalid predictor settings instead of wrapping.
int64_t checkedProduct(int64_t a, int64_t b) {
    int64_t product;
    if (__builtin_mul_overflow(a, b, &product)) invalidPredictorSettings();
    return product;
}

// Works in place, left to right, so each byte adds the already restored byte one pixel before it.
// The first pixel of each row is kept as it is, and a trailing partial row is left as read.
void undoTiffPredictor(std::string& bytes, size_t rowLength, size_t bytesPerPixel) {
    for (size_t row = 0; row + rowLength <= bytes.size(); row += rowLength)
        for (size_t i = bytesPerPixel; i < rowLength; ++i)
            bytes[row + i] = static_cast<char>(static_cast<unsigned char>(bytes[row + i]) +
                                               static_cast<unsigned char>(bytes[row + i - bytesPerPixel]));
}

// Picks whichever of left (a), above (b) and upper-left (c) is nearest to a + b - c, with ties
// going to a, then b. For a=10, b=20, c=15, p is 15 and c is chosen.
unsigned paeth(unsigned a, unsigned b, unsigned c) {
    int p = static_cast<int>(a + b) - static_cast<int>(c);
    int pa = std::abs(p - static_cast<int>(a));
    int pb = std::abs(p - static_cast<int>(b));
    int pc = std::abs(p - static_cast<int>(c));
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

// Each input row is one type byte followed by rowLength bytes, and each output row drops the type
// byte; bytes past the last whole row are dropped. The row above the first row, and any neighbour
// left of the first pixel, count as zero.
std::string undoPngPredictor(std::string_view input, size_t rowLength, size_t bytesPerPixel) {
    size_t rows = input.size() / (rowLength + 1);
    std::string output(rows * rowLength, '\0');
    std::vector<unsigned char> previous(rowLength, 0);
    for (size_t row = 0; row < rows; ++row) {
        const auto* in = reinterpret_cast<const unsigned char*>(input.data()) + row * (rowLength + 1);
        auto* out = reinterpret_cast<unsigned char*>(output.data()) + row * rowLength;
        unsigned type = in[0];
        if (type > 4) throw UserMessageError(ErrorKind::damaged, "A PDF stream uses an unknown row filter.");
        for (size_t i = 0; i < rowLength; ++i) {
            unsigned x = in[1 + i];
            unsigned a = i >= bytesPerPixel ? out[i - bytesPerPixel] : 0;
            unsigned b = previous[i];
            unsigned c = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
            unsigned added = 0;
            switch (type) {
                case 1:
                    added = a;
                    break;
                case 2:
                    added = b;
                    break;
                case 3:
                    // The average of left and above, rounded down: a=5 and b=8 add 6.
                    added = (a + b) / 2;
                    break;
                case 4:
                    added = paeth(a, b, c);
                    break;
                default:
                    break;
            }
            // The sum wraps modulo 256.
            out[i] = static_cast<unsigned char>(x + added);
        }
        std::copy(out, out + rowLength, previous.begin());
    }
    return output;
}

}  // namespace

PdfObjectPtr identityResolver(const PdfObjectPtr& value) {
    return value;
}

// A predictor below 2 means none. Row and pixel sizes are counted in bits and rounded up to bytes:
// Colors 3, BitsPerComponent 8 and Columns 100 give 2400 bits, a 300-byte row and 3-byte pixels.
std::string applyPredictor(std::string bytes, const PdfDict& parameters, const PdfResolver& resolver) {
    int64_t predictor = predictorParameter(parameters, "Predictor", 1, resolver);
    if (predictor < 2) return bytes;
    int64_t colors = predictorParameter(parameters, "Colors", 1, resolver);
    int64_t bitsPerComponent = predictorParameter(parameters, "BitsPerComponent", 8, resolver);
    int64_t columns = predictorParameter(parameters, "Columns", 1, resolver);
    int64_t bitsPerPixel = checkedProduct(colors, bitsPerComponent);
    int64_t rowBits = checkedProduct(bitsPerPixel, columns);
    if (rowBits > INT64_MAX - 7) invalidPredictorSettings();
    int64_t rowLength = (rowBits + 7) / 8;
    if (rowLength < 1 || rowLength > kMaxPredictorRowLength) invalidPredictorSettings();
    if (bitsPerPixel > INT64_MAX - 7) invalidPredictorSettings();
    int64_t bytesPerPixel = (bitsPerPixel + 7) / 8;
    // Negative colour or component counts can still give a valid row length;
    // a pixel must span at least one byte for the left neighbour to exist.
    if (bytesPerPixel < 1) invalidPredictorSettings();

    auto row = static_cast<size_t>(rowLength);
    auto pixel = static_cast<size_t>(bytesPerPixel);
    // Value 2 is undone only for 8-bit components; other widths return the bytes unchanged. Any
    // value of 3 or more takes the PNG path, where each row's own type byte picks the filter.
    if (predictor == 2) {
        if (bitsPerComponent != 8) return bytes;
        undoTiffPredictor(bytes, row, pixel);
        return bytes;
    }
    return undoPngPredictor(bytes, row, pixel);
}

// Bytes that are not hex digits, white space among them, are skipped, and '>' ends the data. An
// odd final digit is padded with zero: "41 4" gives 'A' and 0x40.
std::string decodeAsciiHex(std::string_view data, size_t limit) {
    std::string bytes;
    int high = -1;
    for (char c : data) {
        if (c == '>') break;
        int digit = hexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            if (bytes.size() >= limit) beyondDecodeLimit();
            bytes.push_back(static_cast<char>((high << 4) | digit));
            high = -1;
        }
    }
    if (high >= 0) {
        if (bytes.size() >= limit) beyondDecodeLimit();
        bytes.push_back(static_cast<char>(high << 4));
    }
    return bytes;
}

// Each five digits from '!' to 'u' form a base-85 number written as four big-endian bytes, and a
// 'z' at the start of a group stands for four zero bytes. Other bytes are skipped, and '~' ends
// the data.
std::string decodeAscii85(std::string_view data, size_t limit) {
    if (data.size() >= 2 && data[0] == '<' && data[1] == '~') data.remove_prefix(2);
    std::string bytes;
    uint64_t group = 0;
    int digits = 0;
    auto appendGroup = [&](uint64_t value, int count) {
        // bytes never grows past limit, so this subtraction cannot wrap.
        if (static_cast<size_t>(count) > limit - bytes.size()) beyondDecodeLimit();
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (24 - 8 * i)) & 0xFF));
    };
    for (char c : data) {
        if (c == '~') break;
        if (c == 'z' && digits == 0) {
            appendGroup(0, 4);
        } else if (c >= '!' && c <= 'u') {
            group = group * 85 + static_cast<uint64_t>(c - '!');
            if (++digits == 5) {
                appendGroup(group, 4);
                group = 0;
                digits = 0;
            }
        }
    }
    // A final group of n digits is padded with 'u' (84) and gives n - 1 bytes, so two digits make
    // one byte and a lone digit adds nothing.
    if (digits > 0) {
        for (int i = digits; i < 5; ++i) group = group * 85 + 84;
        appendGroup(group, digits - 1);
    }
    return bytes;
}

std::string decodeStream(const DecodeRequest& request) {
    const PdfResolver& resolve = request.resolver;
    auto filters = filterNames(request.stream, resolve);
    auto parameters = decodeParameters(request.stream, resolve);
    std::string data = request.stream.data;
    for (size_t j = 0; j < filters.size(); ++j) {
        const std::string& filter = filters[j];
        PdfObjectPtr parms = j < parameters.size() ? parameters[j] : nullptr;
        if (filter == "FlateDecode" || filter == "Fl") {
            data = inflateWithLimit(data, request.limit);
            if (auto* dict = as<PdfDict>(parms)) data = applyPredictor(std::move(data), *dict, resolve);
        } else if (filter == "ASCIIHexDecode" || filter == "AHx") {
            data = decodeAsciiHex(data, request.limit);
        } else if (filter == "ASCII85Decode" || filter == "A85") {
            data = decodeAscii85(data, request.limit);
        } else {
            // An unknown filter stops the whole decode with an unsupported error, and no partly
            // decoded data is returned.
            throw UserMessageError(ErrorKind::unsupported, "This PDF uses the " + filter +
                                                               " compression, which is not supported here.");
        }
        // Checks each stage's output again, whichever filter produced it.
        if (data.size() > request.limit) beyondDecodeLimit();
    }
    return data;
}

}  // namespace quillet
