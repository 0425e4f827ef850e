#pragma once

#include <stdexcept>
#include <string>

namespace quillet {

// A failure of opening, page drawing or the check after saving, whose message
// is a complete English sentence shown to the user as it stands. Deliberately
// not a UserMessageError: the save flow puts a prefix before this one only.
class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

}  // namespace quillet
