#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// DEFLATE data, with or without its zlib header, decompressed into at most
// limit bytes; fails with a UserMessageError when neither form gives output,
// and with PdfBeyondDecodeLimitError as soon as the output passes the limit.
std::string inflateWithLimit(std::string_view data, size_t limit);

// Raw DEFLATE decompression into a sink capped at limit bytes. Output stops at
// the final block, at the end of the input or at damaged data; nothing when
// zlib fails; PdfBeyondDecodeLimitError as soon as the output passes the limit.
std::optional<std::string> inflateRawCapped(std::string_view data, size_t limit);

}  // namespace quillet
