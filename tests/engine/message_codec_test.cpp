/*
 * Checks MessageWriter and MessageReader. Values written in order read back in the same order and
 * width. A reader given too few bytes throws ProtocolError instead of reading past the end of its
 * input.
 */
#include "engine/message_codec.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quillet;

namespace {

TEST(MessageCodec, ValuesComeBackAsWritten) {
    MessageWriter writer;
    // Each width is tried at an extreme: all ones, the lowest int32, and a u64 whose every byte
    // differs.
    writer.u8(255).u32(0xFFFFFFFFu).i32(std::numeric_limits<int32_t>::min()).u64(0x0123456789ABCDEFull);
    writer.f32(612.5f).bytes("").bytes(std::string("a\0b", 3));
    MessageReader reader(writer.message());
    EXPECT_EQ(reader.u8(), 255);
    EXPECT_EQ(reader.u32(), 0xFFFFFFFFu);
    EXPECT_EQ(reader.i32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader.u64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(reader.f32(), 612.5f);
    EXPECT_EQ(reader.bytes(), "");
    EXPECT_EQ(reader.bytes(), std::string_view("a\0b", 3));
    EXPECT_TRUE(reader.atEnd());
}

TEST(MessageCodec, AMessageCutShortIsRefusedAtEveryCut) {
    MessageWriter writer;
    writer.u32(7).bytes("pixels").u64(1);
    const std::string& whole = writer.message();
    // Every prefix shorter than the whole message must throw in one of the three reads. A cut at 0
    // already fails on the u32.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        MessageReader reader(std::string_view(whole).substr(0, cut));
        EXPECT_THROW(
            {
                reader.u32();
                reader.bytes();
                reader.u64();
            },
            ProtocolError)
            << "cut at " << cut;
    }
}

TEST(MessageCodec, ALengthBeyondTheMessageIsRefusedWithoutReadingPastIt) {
    MessageWriter writer;
    writer.u32(0xFFFFFFF0u);  // read as the length of a byte string
    const std::string message = writer.message() + "abc";
    // Only 3 bytes follow a length of 0xFFFFFFF0. bytes() must throw by comparing the length with
    // what remains.
    MessageReader reader(message);
    EXPECT_THROW(reader.bytes(), ProtocolError);
}

}  // namespace
