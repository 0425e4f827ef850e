/*
 * Writes and reads message fields as raw bytes in the machine's byte order, copied with memcpy so
 * no field needs alignment in the buffer; a byte string is a u32 length followed by the bytes. The
 * reader consumes a string_view from the front and throws ProtocolError whenever a field would run
 * past its end.
 */
#include "engine/message_codec.h"

#include <cstring>
#include <limits>

namespace quillet {

template <typename Value>
MessageWriter& MessageWriter::raw(Value value) {
    char buffer[sizeof(Value)];
    std::memcpy(buffer, &value, sizeof(Value));
    message_.append(buffer, sizeof(Value));
    return *this;
}

MessageWriter& MessageWriter::u8(uint8_t value) {
    return raw(value);
}
MessageWriter& MessageWriter::u32(uint32_t value) {
    return raw(value);
}
MessageWriter& MessageWriter::i32(int32_t value) {
    return raw(value);
}
MessageWriter& MessageWriter::u64(uint64_t value) {
    return raw(value);
}
MessageWriter& MessageWriter::f32(float value) {
    return raw(value);
}

MessageWriter& MessageWriter::lengthOfTrailingBytes(size_t size) {
    // The length field has 32 bits, so anything longer cannot be described.
    if (size > std::numeric_limits<uint32_t>::max())
        throw ProtocolError("A byte string is too long to send.");
    return u32(static_cast<uint32_t>(size));
}

MessageWriter& MessageWriter::bytes(std::string_view value) {
    // e.g. "abc" becomes a u32 holding 3 followed by its three bytes, seven in all.
    lengthOfTrailingBytes(value.size());
    message_.append(value);
    return *this;
}

template <typename Value>
Value MessageReader::raw() {
    if (rest_.size() < sizeof(Value)) throw ProtocolError("A message from the engine ended early.");
    Value value;
    std::memcpy(&value, rest_.data(), sizeof(Value));
    rest_.remove_prefix(sizeof(Value));
    return value;
}

uint8_t MessageReader::u8() {
    return raw<uint8_t>();
}
uint32_t MessageReader::u32() {
    return raw<uint32_t>();
}
int32_t MessageReader::i32() {
    return raw<int32_t>();
}
uint64_t MessageReader::u64() {
    return raw<uint64_t>();
}
float MessageReader::f32() {
    return raw<float>();
}

std::string_view MessageReader::bytes() {
    const uint32_t size = u32();
    if (rest_.size() < size) throw ProtocolError("A message from the engine ended early.");
    // The view points into the message being read, which must outlive it.
    std::string_view value = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return value;
}

void MessageReader::expectEnd() const {
    if (!atEnd()) throw ProtocolError("A message from the engine carries more than its fields.");
}

}  // namespace quillet
