#pragma once

#include <string>
#include <string_view>

namespace quillet {

// Builds compact JSON text. Callers put values in the right places; this only
// formats them: strings escaped, numbers in their shortest exact form.
class JsonWriter {
public:
    void beginObject() {
        separate();
        text_ += '{';
        first_ = true;
    }
    void endObject() {
        text_ += '}';
        first_ = false;
    }
    void beginArray() {
        separate();
        text_ += '[';
        first_ = true;
    }
    void endArray() {
        text_ += ']';
        first_ = false;
    }
    void key(std::string_view name);
    void string(std::string_view value);
    void number(double value);
    void boolean(bool value);
    void null();
    const std::string& text() const { return text_; }

private:
    void separate();

    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace quillet
