#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillet {

// The settings of every stream the application compresses: the zlib format,
// level 6, a 15-bit window, memory level 8 and the default strategy.
constexpr int kCompressionLevel = 6;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

// Compresses one stream after another with these settings, each exactly as a
// fresh compression (zlibCompress) would, with one compression state made
// once and reset between streams: a save that fills a large form compresses
// hundreds of small appearance streams, and a fresh state sets up a few
// hundred kilobytes of tables.
class StreamCompressor {
public:
    StreamCompressor();
    ~StreamCompressor();
    StreamCompressor(const StreamCompressor&) = delete;
    StreamCompressor& operator=(const StreamCompressor&) = delete;

    std::string compress(std::string_view data);

private:
    struct State;
    std::unique_ptr<State> state_;  // made by the first stream
};

}  // namespace quillet
