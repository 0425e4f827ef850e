#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // A key and its value in one call; an empty optional is null.
    void member(std::string_view name, std::string_view value) {
        key(name);
        string(value);
    }
    void member(std::string_view name, const char* value) { member(name, std::string_view(value)); }
    void member(std::string_view name, bool value) {
        key(name);
        boolean(value);
    }
    void member(std::string_view name, double value) {
        key(name);
        number(value);
    }
    // Integers as numbers; a bool takes the overload above.
    template <std::integral Integer>
    void member(std::string_view name, Integer value) {
        member(name, static_cast<double>(value));
    }
    template <typename T>
    void member(std::string_view name, const std::optional<T>& value) {
        if (value)
            member(name, *value);
        else
            nullMember(name);
    }
    void member(std::string_view name, const std::vector<std::string>& values) {
        key(name);
        beginArray();
        for (const auto& value : values) string(value);
        endArray();
    }
    const std::string& text() const { return text_; }

private:
    void separate();
    void nullMember(std::string_view name) {
        key(name);
        null();
    }

    std::string text_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace quillet
