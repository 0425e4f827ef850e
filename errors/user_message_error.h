#pragma once

#include <stdexcept>
#include <string>

namespace quillet {

// What kind of trouble an error meant for the user reports. Code that must
// answer a failure in its own way asks the kind (or the error's type), never
// the sentence.
enum class ErrorKind {
    needsPassword,  // a password is missing, or the one given does not open the file
    damaged,        // the bytes are broken where a reader needs them
    protectedFile,  // encryption or the author's permissions stand in the way
    beyondLimits,   // larger, longer or deeper than the safe limits allow
    unsupported,    // not something Quillet reads or writes, or a request it cannot meet
    fileAccess,     // a file could not be read or written
    internal,       // Quillet itself or its installation is at fault
};

// An error whose message is a complete English sentence meant for the user,
// and the kind of trouble it reports. Everything else that goes wrong is a
// bug or an internal error and is never shown as if it were a message.
class UserMessageError : public std::runtime_error {
public:
    UserMessageError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }
    std::string message() const { return what(); }

private:
    ErrorKind kind_;
};

}  // namespace quillet
