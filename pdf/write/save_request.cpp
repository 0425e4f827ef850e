/*
 * Keeps field answers as name and answer pairs searched one by one, and joins a signed copy's kept
 * prefix of the opened bytes with its appended bytes into one string.
 */
#include "pdf/write/save_request.h"

#include <algorithm>

namespace quillet {

// A name already present keeps its position and takes only the new answer; an unseen name goes
// last.
void FieldAnswers::set(const std::string& name, const std::string& answer) {
    for (auto& entry : entries_) {
        if (entry.first == name) {
            entry.second = answer;
            return;
        }
    }
    entries_.emplace_back(name, answer);
}

void FieldAnswers::erase(std::string_view name) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry.first == name; }),
                   entries_.end());
}

const std::string* FieldAnswers::find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

// Reserves the whole size first, so the two appends do not reallocate.
std::string SignedCopy::bytes() const {
    std::string out;
    out.reserve(size());
    out += original.view().substr(0, keptPrefix);
    out += appended;
    return out;
}

}  // namespace quillet
