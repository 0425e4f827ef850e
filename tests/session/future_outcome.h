#pragma once

#include <QFuture>
#include <exception>
#include <string>

#include "errors/user_message_error.h"
#include "session/document_error.h"

namespace testing_support {

// How a future ended: "" when it gave a result, else the message of what it
// threw, prefixed with the kind of error so that a wrong kind cannot pass.
template <typename T>
std::string failureOf(QFuture<T> future) {
    try {
        future.waitForFinished();
        return "";
    } catch (const quillet::DocumentError& error) {
        return "DocumentError: " + error.message();
    } catch (const quillet::UserMessageError& error) {
        return "UserMessageError: " + error.message();
    } catch (const std::exception& error) {
        return std::string("internal: ") + error.what();
    }
}

}  // namespace testing_support
