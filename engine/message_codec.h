#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillet {

// A message between the application and its engine process that is cut short
// or carries a value out of its range: the other side is not to be trusted
// any further.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds one message: fixed-size numbers in the machine's own byte order
// (both ends are the same build on the same machine) and byte strings
// preceded by their 32-bit length.
class MessageWriter {
public:
    MessageWriter& u8(uint8_t value);
    MessageWriter& u32(uint32_t value);
    MessageWriter& i32(int32_t value);
    MessageWriter& u64(uint64_t value);
    MessageWriter& f32(float value);
    MessageWriter& bytes(std::string_view value);
    // Only the length of a byte string whose bytes the caller sends after
    // the message itself, to spare a copy of a whole file.
    MessageWriter& lengthOfTrailingBytes(size_t size);

    const std::string& message() const { return message_; }

private:
    template <typename Value>
    MessageWriter& raw(Value value);

    std::string message_;
};

// Reads one message back; every read past its end throws ProtocolError.
class MessageReader {
public:
    explicit MessageReader(std::string_view message) : rest_(message) {}

    uint8_t u8();
    uint32_t u32();
    int32_t i32();
    uint64_t u64();
    float f32();
    std::string_view bytes();
    bool atEnd() const { return rest_.empty(); }
    size_t remaining() const { return rest_.size(); }
    // Throws ProtocolError unless every byte has been read: a message longer
    // than its fields is not one this side knows.
    void expectEnd() const;

private:
    template <typename Value>
    Value raw();

    std::string_view rest_;
};

}  // namespace quillet
