#include "pdf/write/stream_compressor.h"

#include <gtest/gtest.h>

#include "pdf/write/compressed_stream.h"

using namespace quillet;

namespace {

// One compressor reused must write each stream exactly as a fresh one
// (zlibCompress) would, whatever came before it: a long stream that filled
// the window, an empty one, the same text twice.
TEST(StreamCompressor, EachStreamComesOutAsAFreshCompressionWritesIt) {
    std::string longText;
    for (int i = 0; i < 20000; ++i)
        longText += "BT /QkF0 9 Tf 1 0 0 1 " + std::to_string(i % 97) + " 2 Tm <0012> Tj ET ";
    const std::string inputs[] = {"/Tx BMC q 1 1 94 9 re W n BT ET Q EMC",
                                  longText,
                                  "",
                                  "/Tx BMC EMC",
                                  "/Tx BMC EMC",
                                  std::string(70000, 'a'),
                                  "q Q"};
    StreamCompressor compressor;
    for (const std::string& input : inputs) EXPECT_EQ(compressor.compress(input), zlibCompress(input));
}

}  // namespace
