#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillet {

// Compresses one stream after another in the zlib format (level 6, 15-bit
// window, memory level 8, default strategy), each as a fresh compression
// would, with one compression state made once and reset between streams: a
// save that fills a large form compresses hundreds of small appearance
// streams, and a fresh state sets up a few hundred kilobytes of tables.
class StreamCompressor {
public:
    StreamCompressor();
    ~StreamCompressor();
    StreamCompressor(const StreamCompressor&) = delete;
    StreamCompressor& operator=(const StreamCompressor&) = delete;

    std::string compress(std::string_view data);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quillet
