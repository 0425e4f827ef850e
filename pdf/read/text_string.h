#pragma once

#include <string>
#include <string_view>

#include "pdf/read/pdf_object.h"

namespace quillet {

// Text of a PDF text string, returned as UTF-8: UTF-16BE after FE FF, UTF-8
// after EF BB BF (malformed sequences become U+FFFD), otherwise ISO 8859-1.
std::string decodeTextString(std::string_view bytes);

// Each byte as the character with the same code (names hold one character a byte).
std::string latin1ToUtf8(std::string_view bytes);

// The reverse for text made of such characters: each code point up to 255
// becomes one byte; anything else keeps its UTF-8 bytes.
std::string utf8ToLatin1(std::string_view utf8);

// A string's decoded text, a name's text, the empty text for anything else.
std::string textOf(const PdfObjectPtr& value);

}  // namespace quillet
