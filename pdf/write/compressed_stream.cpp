/*
 * Builds Flate-compressed PDF streams: zlibCompress deflates data in one call with fixed settings,
 * and both compressedStream overloads wrap the compressed bytes, from it or from a caller's
 * StreamCompressor, in a new stream whose dictionary gets the caller's entries and then Filter
 * FlateDecode.
 */
#include "pdf/write/compressed_stream.h"

#include <zlib.h>

#include <stdexcept>

#include "pdf/write/stream_compressor.h"

namespace quillet {

namespace {

std::shared_ptr<PdfStream> streamOf(std::string compressed, const std::vector<PdfDict::Entry>& entries) {
    auto dict = std::make_shared<PdfDict>();
    for (const auto& [key, value] : entries) dict->set(key, value);
    // Set after the caller's entries, so Filter comes last.
    dict->set("Filter", std::make_shared<PdfName>("FlateDecode"));
    return std::make_shared<PdfStream>(dict, std::move(compressed));
}

}  // namespace

std::string zlibCompress(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("zlib could not start compressing");
    // deflateBound gives the largest possible output for this input size, so a single deflate call
    // with Z_FINISH has room to finish.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    // zlib's input pointer is not const, but deflate only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // zlib's state is released before the status check, so a failed call still frees it.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    return out;
}

std::shared_ptr<PdfStream> compressedStream(std::string_view data,
                                            const std::vector<PdfDict::Entry>& entries) {
    return streamOf(zlibCompress(data), entries);
}

std::shared_ptr<PdfStream> compressedStream(StreamCompressor& compressor, std::string_view data,
                                            const std::vector<PdfDict::Entry>& entries) {
    return streamOf(compressor.compress(data), entries);
}

}  // namespace quillet
