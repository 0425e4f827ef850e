#pragma once

#include "errors/user_message_error.h"

namespace quillet {

// A failure of opening, page drawing or the check after saving, whose message
// is one of the session's own sentences: the screens translate it, and the
// save flow puts its prefix before this one only, which is why it is a type
// of its own.
class DocumentError : public UserMessageError {
public:
    using UserMessageError::UserMessageError;
};

}  // namespace quillet
