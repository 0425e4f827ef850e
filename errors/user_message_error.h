#pragma once

#include <stdexcept>
#include <string>

namespace quillet {

// An error whose message is a complete English sentence meant for the user.
// Everything else that goes wrong is a bug or an internal error and is never
// shown as if it were a message.
class UserMessageError : public std::runtime_error {
public:
    explicit UserMessageError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

}  // namespace quillet
