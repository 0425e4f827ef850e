/*
 * Guesses encryption by searching for "/Encrypt" in the file's last bytes, then in its first ones.
 */
#include "session/looks_encrypted.h"

namespace quillet {

namespace {

constexpr std::string_view kEncryptKey = "/Encrypt";

}  // namespace

bool looksEncrypted(std::string_view bytes) {
    // For a 1,000-byte file tailStart is 0, so the whole file is searched.
    const size_t tailStart = bytes.size() > kEncryptTailWindow ? bytes.size() - kEncryptTailWindow : 0;
    if (bytes.substr(tailStart).find(kEncryptKey) != std::string_view::npos) return true;
    return bytes.substr(0, kEncryptHeadWindow).find(kEncryptKey) != std::string_view::npos;
}

}  // namespace quillet
