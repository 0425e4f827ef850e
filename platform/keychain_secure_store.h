#pragma once

#include <QString>
#include <chrono>

#include "platform/secure_store.h"

namespace quillet {

// Our entries in the platform's keychain are filed under this service name.
inline constexpr char kKeychainService[] = "quillet-app";
// A keychain that has not answered by then counts as failed.
constexpr std::chrono::milliseconds kKeychainJobTimeout{2000};

// The secure store on the platform's keychain (Windows Credential Manager,
// the Secret Service on Linux, the macOS keychain) through QtKeychain. Jobs
// run on the calling thread's event loop.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = kKeychainService,
                                 std::chrono::milliseconds timeout = kKeychainJobTimeout);

    QFuture<std::optional<QString>> read(const QString& key) override;
    QFuture<bool> write(const QString& key, const QString& value) override;

private:
    QString service_;
    std::chrono::milliseconds timeout_;
};

}  // namespace quillet
