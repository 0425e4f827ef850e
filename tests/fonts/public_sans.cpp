/*
 * Reads the PublicSans file from the source tree and parses it once, on the first call, into a
 * static font that every later call returns.
 */
#include "public_sans.h"

#include <fstream>
#include <iterator>

namespace quillet::test {

Bytes readPublicSans() {
    std::ifstream in(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf",
                     std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const TrueTypeFont& publicSans() {
    static const TrueTypeFont font = parseTrueType(readPublicSans());
    return font;
}

}  // namespace quillet::test
