#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/read/pdf_object.h"

namespace quillet {

// Appends the PDF syntax of a value. Deterministic: the same value always
// gives the same bytes.
void writeValue(std::string& out, const PdfObjectPtr& value);

// At most 4 decimals, no trailing zeros, integers without a point.
std::string formatNumber(double value);
std::string formatNumber(int64_t value);

// ASCII stays as it is; anything else becomes UTF-16BE with its byte order mark.
std::string encodeTextString(std::string_view utf8);

// "r g b" with each component of 0xRRGGBB divided by 255.
std::string formatRgb(uint32_t rgb);

}  // namespace quillet
