#pragma once

#include <stdexcept>
#include <string>

#include "errors/user_message_error.h"

namespace quillet {

// Raised only for encrypted files; the open never answers it with a repair.
class PdfEncryptedError : public UserMessageError {
public:
    explicit PdfEncryptedError(const std::string& message) : UserMessageError(message) {}
};

// A structure of the wrong kind where one kind is required (a name where a
// number must stand, say). It carries no message for the user; at open it
// leads to the repair scan like any other reading failure.
class PdfStructureError : public std::runtime_error {
public:
    explicit PdfStructureError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quillet
