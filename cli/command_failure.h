#pragma once

#include <exception>
#include <iostream>

#include "cli/usage.h"
#include "errors/user_message_error.h"

namespace quillet {

// Runs a command and answers what it throws: a sentence for the user on
// standard error and exit 1, anything else as an internal error (exit 3).
template <typename Command>
int answeringFailures(Command command) {
    try {
        return command();
    } catch (const UserMessageError& error) {
        std::cerr << error.message() << '\n';
        return kExitUserError;
    } catch (const std::exception& error) {
        std::cerr << "Internal error: " << error.what() << '\n';
        return kExitInternal;
    } catch (...) {
        std::cerr << "Internal error.\n";
        return kExitInternal;
    }
}

}  // namespace quillet
