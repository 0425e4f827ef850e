#pragma once

#include <QFuture>
#include <QString>
#include <optional>

namespace quillet {

// The per-user secure key-value store that the host provides. Every call
// answers through its future and never fails it: a store that cannot
// answer gives nothing (read) or false (write).
class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The value stored under the key; nothing when there is none or the
    // store cannot be read.
    virtual QFuture<std::optional<QString>> read(const QString& key) = 0;

    // Whether the value is now stored under the key.
    virtual QFuture<bool> write(const QString& key, const QString& value) = 0;
};

}  // namespace quillet
