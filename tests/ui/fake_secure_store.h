/*
 * An in-memory SecureStore for tests whose futures are ready at once. read looks the key up in
 * values; write stores into values and counts every call in writes, failing ones included. Setting
 * broken makes read fail with an exception, and makes write return false without storing.
 */
#pragma once

#include <QFuture>
#include <map>
#include <stdexcept>

#include "platform/secure_store.h"

namespace testing_support {

// A secure store in memory that answers at once; it can be told to fail.
class FakeSecureStore : public quillet::SecureStore {
public:
    std::map<QString, QString> values;
    bool broken = false;
    int writes = 0;

    QFuture<std::optional<QString>> read(const QString& key) override {
        if (broken)
            return QtFuture::makeExceptionalFuture<std::optional<QString>>(
                std::make_exception_ptr(std::runtime_error("store unavailable")));
        auto found = values.find(key);
        return QtFuture::makeReadyFuture(found == values.end() ? std::nullopt : std::optional(found->second));
    }

    QFuture<bool> write(const QString& key, const QString& value) override {
        ++writes;
        if (broken) return QtFuture::makeReadyFuture(false);
        values[key] = value;
        return QtFuture::makeReadyFuture(true);
    }
};

}  // namespace testing_support
