/*
 * Tests looksEncrypted on files built around a case-sensitive "/Encrypt" key. The cases expect it
 * to be found only when it lies wholly in the last 4096 bytes or the first 65536 bytes, and not
 * when it sits between those windows.
 */
#include "session/looks_encrypted.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillet;

namespace {

// A file of `size` bytes with "/Encrypt" starting at `at`.
std::string withKeyAt(size_t size, size_t at) {
    std::string bytes(size, 'x');
    // Overwrites exactly eight bytes, so the file keeps `size` bytes; `at` must leave room for all
    // eight.
    bytes.replace(at, 8, "/Encrypt");
    return bytes;
}

TEST(LooksEncrypted, LooksAtTheEndThenTheStart) {
    constexpr size_t kBig = 200'000;
    struct Case {
        const char* name;
        std::string bytes;
        bool expected;
    };
    // The window edges are tested one byte apart: at 65528 the key's last byte is 65535 and is
    // found, while at 65529 it reaches byte 65536 and is not.
    const Case cases[] = {
        {"no key", std::string(kBig, 'x'), false},
        {"empty", "", false},
        {"short file", "%PDF-1.4 trailer << /Encrypt 5 0 R >>", true},
        {"in the last 4096 bytes", withKeyAt(kBig, kBig - 4096), true},
        {"straddles the tail window", withKeyAt(kBig, kBig - 4096 - 1), false},
        {"in the first 65536 bytes", withKeyAt(kBig, 65'536 - 8), true},
        {"just past the head window", withKeyAt(kBig, 65'536 - 7), false},
        {"in the middle only", withKeyAt(kBig, kBig / 2), false},
        {"windows overlap in a small file", withKeyAt(5000, 100), true},
        {"other case", "/encrypt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(looksEncrypted(c.bytes), c.expected) << c.name;
}

}  // namespace
