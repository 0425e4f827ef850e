#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "errors/user_message_error.h"

namespace quillet {

// Raised only for encrypted files; the open never answers it with a repair.
class PdfEncryptedError : public UserMessageError {
public:
    explicit PdfEncryptedError(const std::string& message)
        : UserMessageError(ErrorKind::protectedFile, message) {}
};

// A stream that expands past the safe limit. The open never answers it with
// a repair, which would only read the same stream again and lose the cause.
class PdfBeyondDecodeLimitError : public UserMessageError {
public:
    PdfBeyondDecodeLimitError()
        : UserMessageError(ErrorKind::beyondLimits, "A PDF stream expands beyond the safe limit.") {}
};

// Arrays and dictionaries nested past kMaxNestingDepth: a limit of the
// reader, not a fault of the bytes.
class PdfNestingTooDeepError : public UserMessageError {
public:
    PdfNestingTooDeepError()
        : UserMessageError(ErrorKind::beyondLimits, "The PDF nests objects too deeply.") {}
};

// A structure of the wrong kind where one kind is required (a name where a
// number must stand, say). At open it leads to the repair scan like any other
// reading failure; raised later, when the value is read, it tells the user
// that the file is damaged and what is wrong with it.
class PdfStructureError : public UserMessageError {
public:
    explicit PdfStructureError(const std::string& what)
        : UserMessageError(ErrorKind::damaged, "This PDF is damaged and cannot be read: " + what + ".") {}
};

// An entry of the cross-reference table leads to the header of another object.
class MisplacedObjectError : public PdfStructureError {
public:
    explicit MisplacedObjectError(int64_t number)
        : PdfStructureError("object " + std::to_string(number) +
                            " is not where the cross-reference table puts it") {}
};

}  // namespace quillet
