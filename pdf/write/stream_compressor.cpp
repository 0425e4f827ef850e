/*
 * Keeps one zlib deflate state, made by the first compress call and reset before each later one,
 * so each stream is compressed on its own with the shared settings; the destructor frees the state
 * only if it was made.
 */
#include "pdf/write/stream_compressor.h"

#include <zlib.h>

#include <stdexcept>

namespace quillet {

struct StreamCompressor::State {
    z_stream stream{};
};

StreamCompressor::StreamCompressor() = default;

StreamCompressor::~StreamCompressor() {
    if (state_) deflateEnd(&state_->stream);
}

std::string StreamCompressor::compress(std::string_view data) {
    if (!state_) {
        auto state = std::make_unique<State>();
        // The state is kept only once init succeeds, so a failed start leaves state_ empty and the
        // destructor skips deflateEnd.
        if (deflateInit2(&state->stream, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib could not start compressing");
        state_ = std::move(state);
    } else if (deflateReset(&state_->stream) != Z_OK) {
        throw std::runtime_error("zlib could not start compressing");
    }
    z_stream& stream = state_->stream;
    // deflateBound is the largest output possible, so one Z_FINISH call can finish the stream in a
    // single pass.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // total_out counts from the last reset, so it is this stream's length.
    out.resize(stream.total_out);
    if (status != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
    return out;
}

}  // namespace quillet
