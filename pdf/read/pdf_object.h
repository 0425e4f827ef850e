#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillet {

enum class PdfKind { null, boolean, number, string, name, array, dict, stream, ref };

class PdfObject;
// "Nothing" (a missing key, an unresolvable chain) is an empty pointer, which is
// distinct from the PdfNull value.
using PdfObjectPtr = std::shared_ptr<PdfObject>;

class PdfObject {
public:
    explicit PdfObject(PdfKind kind) : kind_(kind) {}
    virtual ~PdfObject() = default;
    PdfObject(const PdfObject&) = delete;
    PdfObject& operator=(const PdfObject&) = delete;

    PdfKind kind() const { return kind_; }

private:
    PdfKind kind_;
};

class PdfNull final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::null;
    PdfNull() : PdfObject(kKind) {}
    // The one shared null value; it has no state, so sharing it is safe.
    static const PdfObjectPtr& instance();
};

class PdfBool final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::boolean;
    explicit PdfBool(bool value) : PdfObject(kKind), value(value) {}
    bool value;
};

class PdfNumber final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::number;
    explicit PdfNumber(int64_t value, std::optional<std::string> token = std::nullopt)
        : PdfObject(kKind),
          isInteger(true),
          integer(value),
          real(static_cast<double>(value)),
          token(std::move(token)) {}
    explicit PdfNumber(double value, std::optional<std::string> token = std::nullopt)
        : PdfObject(kKind), isInteger(false), integer(0), real(value), token(std::move(token)) {}

    double value() const { return isInteger ? static_cast<double>(integer) : real; }
    // The value truncated towards zero, saturated to the 64-bit range (NaN gives 0).
    int64_t integerPart() const;

    bool isInteger;
    int64_t integer;
    double real;
    // The characters the number was read from; none for numbers the program made.
    std::optional<std::string> token;
};

class PdfString final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::string;
    explicit PdfString(std::string bytes) : PdfObject(kKind), bytes(std::move(bytes)) {}
    std::string bytes;
};

class PdfName final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::name;
    explicit PdfName(std::string text) : PdfObject(kKind), text(std::move(text)) {}
    std::string text;
};

class PdfArray final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::array;
    PdfArray() : PdfObject(kKind) {}
    explicit PdfArray(std::vector<PdfObjectPtr> items) : PdfObject(kKind), items(std::move(items)) {}
    std::vector<PdfObjectPtr> items;
};

// Keys iterate in order of first insertion. A dictionary never holds PdfNull:
// setting a key to null (or nothing) removes it.
class PdfDict final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::dict;
    using Entry = std::pair<std::string, PdfObjectPtr>;

    PdfDict() : PdfObject(kKind) {}
    PdfDict(std::initializer_list<Entry> entries);

    PdfObjectPtr get(std::string_view key) const;
    bool has(std::string_view key) const { return find(key).has_value(); }
    void set(std::string key, PdfObjectPtr value);
    void erase(std::string_view key);
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    // Room for `count` entries, for a caller that knows how many come.
    void reserve(size_t count) { entries_.reserve(count); }
    std::shared_ptr<PdfDict> copy() const;

private:
    // Small dictionaries are searched linearly; large ones (hostile files can
    // hold millions of keys) through an index built on demand.
    static constexpr size_t kIndexThreshold = 16;
    std::optional<size_t> find(std::string_view key) const;
    void rebuildIndex();

    // Looks keys up by view, without making a string of each.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

class PdfStream final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::stream;
    PdfStream(std::shared_ptr<PdfDict> dict, std::string data)
        : PdfObject(kKind), dict(std::move(dict)), data(std::move(data)) {}
    std::shared_ptr<PdfDict> dict;
    // The raw bytes as they stand in the file, not decoded.
    std::string data;
};

class PdfRef final : public PdfObject {
public:
    static constexpr PdfKind kKind = PdfKind::ref;
    PdfRef(int64_t number, int64_t generation) : PdfObject(kKind), number(number), generation(generation) {}
    int64_t number;
    int64_t generation;
};

// The value as the given kind, or null when it is nothing or another kind.
template <typename T>
T* as(const PdfObjectPtr& object) {
    return object && object->kind() == T::kKind ? static_cast<T*>(object.get()) : nullptr;
}

template <typename T>
std::shared_ptr<T> asShared(const PdfObjectPtr& object) {
    return object && object->kind() == T::kKind ? std::static_pointer_cast<T>(object) : nullptr;
}

// References are equal by number and generation, names by text; every other
// value only to itself.
bool samePdfValue(const PdfObjectPtr& a, const PdfObjectPtr& b);

// True when the value is a name with exactly this text.
bool isName(const PdfObjectPtr& object, std::string_view text);

// Integer part of a double, truncated towards zero and saturated (NaN gives 0).
int64_t saturatingIntegerPart(double value);

}  // namespace quillet
