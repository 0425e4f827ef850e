#include "pdf/write/compressed_stream.h"

#include "pdf/write/stream_compressor.h"

namespace quillet {

namespace {

std::shared_ptr<PdfStream> streamOf(std::string compressed, const std::vector<PdfDict::Entry>& entries) {
    auto dict = std::make_shared<PdfDict>();
    for (const auto& [key, value] : entries) dict->set(key, value);
    dict->set("Filter", std::make_shared<PdfName>("FlateDecode"));
    return std::make_shared<PdfStream>(dict, std::move(compressed));
}

}  // namespace

std::string zlibCompress(std::string_view data) {
    return StreamCompressor().compress(data);
}

std::shared_ptr<PdfStream> compressedStream(std::string_view data, const std::vector<PdfDict::Entry>& entries) {
    return streamOf(zlibCompress(data), entries);
}

std::shared_ptr<PdfStream> compressedStream(StreamCompressor& compressor, std::string_view data,
                                            const std::vector<PdfDict::Entry>& entries) {
    return streamOf(compressor.compress(data), entries);
}

}  // namespace quillet
