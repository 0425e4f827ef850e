#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/read/pdf_object.h"

namespace quillet {

class StreamCompressor;

// zlib format, level 6, 15-bit window, memory level 8, default strategy.
std::string zlibCompress(std::string_view data);

// A new stream of the compressed data whose dictionary holds the given
// entries in order, then Filter FlateDecode (Length is added when written).
std::shared_ptr<PdfStream> compressedStream(std::string_view data,
                                            const std::vector<PdfDict::Entry>& entries = {});
// The same, compressed by the given compressor.
std::shared_ptr<PdfStream> compressedStream(StreamCompressor& compressor, std::string_view data,
                                            const std::vector<PdfDict::Entry>& entries = {});

}  // namespace quillet
