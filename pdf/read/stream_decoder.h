#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "pdf/read/pdf_object.h"

namespace quillet {

// Largest decoded size of one object stream.
constexpr size_t kDefaultDecodeLimit = 64 * 1024 * 1024;
// Largest decoded size of one cross-reference stream.
constexpr size_t kXrefStreamDecodeLimit = 32 * 1024 * 1024;
// Longest predictor row accepted.
constexpr int64_t kMaxPredictorRowLength = 1024 * 1024;

using PdfResolver = std::function<PdfObjectPtr(const PdfObjectPtr&)>;

PdfObjectPtr identityResolver(const PdfObjectPtr& value);

struct DecodeRequest {
    const PdfStream& stream;
    // Applied to Filter, DecodeParms and predictor parameters before use.
    PdfResolver resolver;
    size_t limit = kDefaultDecodeLimit;
};

// The stream's data run through its filter chain, or a UserMessageError.
std::string decodeStream(const DecodeRequest& request);

// Both refuse, as they write, output that would pass `limit` bytes.
std::string decodeAsciiHex(std::string_view data, size_t limit = kDefaultDecodeLimit);
std::string decodeAscii85(std::string_view data, size_t limit = kDefaultDecodeLimit);
std::string applyPredictor(std::string bytes, const PdfDict& parameters, const PdfResolver& resolver);

}  // namespace quillet
