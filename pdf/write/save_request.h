#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/line_shaper.h"
#include "pdf/read/file_bytes.h"
#include "pdf/write/draw_records.h"

namespace quillet {

// Answers by full field name, in the order they were first given; giving a
// field a new answer keeps its place.
class FieldAnswers {
public:
    void set(const std::string& name, const std::string& answer);
    void erase(std::string_view name);
    const std::string* find(std::string_view name) const;
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Everything one save needs, sharing nothing that the editor may change.
struct SaveRequest {
    FileBytes documentBytes{std::string()};
    std::vector<std::uint8_t> fontBytes;
    std::vector<DrawRecord> records;
    FieldAnswers answers;
    bool lock = false;
    // Shapes what PublicSans cannot write; without one, only what it can is
    // written and anything else refused.
    std::shared_ptr<LineShaper> shaper;
};

struct SaveResult {
    std::string bytes;
    std::vector<std::string> notes;
};

// A signed copy as the opened bytes it keeps (the first keptPrefix of them)
// followed by the appended bytes; the same copy as SaveResult::bytes.
struct SignedCopy {
    FileBytes original{std::string()};
    size_t keptPrefix = 0;
    std::string appended;
    std::vector<std::string> notes;

    size_t size() const { return keptPrefix + appended.size(); }
    std::string bytes() const;
};

}  // namespace quillet
