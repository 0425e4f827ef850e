/*
 * Formats the values of a JsonWriter into its growing text. separate() places the commas: a value
 * just after a key gets none, the first value in a fresh container gets none, and every later one
 * gets one, which yields {"a":1,"b":[true,null]}.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quillet {

void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) text_ += ',';
    first_ = false;
}

void JsonWriter::key(std::string_view name) {
    string(name);
    text_ += ':';
    afterKey_ = true;
}

void JsonWriter::string(std::string_view value) {
    separate();
    text_ += '"';
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (c == '\n') {
            text_ += "\\n";
        } else if (c == '\r') {
            text_ += "\\r";
        } else if (c == '\t') {
            text_ += "\\t";
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            text_ += escape;
        } else {
            text_ += c;
        }
    }
    text_ += '"';
}

void JsonWriter::number(double value) {
    // JSON has no NaN or infinity, so they are written as null.
    if (!std::isfinite(value)) {
        null();
        return;
    }
    separate();
    // -0 compares equal to 0, and the assignment makes it positive zero.
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
}

void JsonWriter::boolean(bool value) {
    separate();
    text_ += value ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    text_ += "null";
}

}  // namespace quillet
