/*
 * Checks the keychain-backed secure store against a real keyring and against none. Each test waits
 * on the store's futures through answerOf and works under a service name made fresh for the run.
 * One test runs only when the session variable is absent: it cuts the session bus off and expects
 * writes to fail and reads to find nothing. The other runs only inside a keyring session and
 * stores, reads and overwrites one entry.
 */
#include "platform/keychain_secure_store.h"

#include <gtest/gtest.h>

#include <QUuid>

#include "ui/ui_test_support.h"

using namespace quillet;

namespace {

template <typename T>
T answerOf(QFuture<T> future) {
    // Blocks until the future finishes, so result() never waits and the test sees the answer in
    // order.
    testing_support::awaitFuture(future);
    return future.result();
}

bool inKeyringSession() {
    return qEnvironmentVariableIsSet("QUILLET_KEYRING_SESSION");
}

// A service name of its own per run, so runs never meet each other's entries.
QString freshService() {
    return "quillet-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(KeychainSecureStoreTest, WithoutAKeyringNothingIsReadOrStored) {
    if (inKeyringSession()) GTEST_SKIP() << "a keyring is running";
    // With no session bus address the store has no keyring to reach, so write answers false and
    // read answers nullopt instead of hanging.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    KeychainSecureStore store(freshService());
    EXPECT_FALSE(answerOf(store.write(QString("qk.lang.v1"), "de")));
    EXPECT_EQ(answerOf(store.read(QString("qk.lang.v1"))), std::nullopt);
}

TEST(KeychainSecureStoreTest, KeepsAValueInARealKeyring) {
    if (!inKeyringSession()) GTEST_SKIP() << "run through run_with_keyring.sh";
    KeychainSecureStore store(freshService());
    EXPECT_EQ(answerOf(store.read(QString("qk.lang.v1"))), std::nullopt);
    EXPECT_TRUE(answerOf(store.write(QString("qk.lang.v1"), "de")));
    EXPECT_EQ(answerOf(store.read(QString("qk.lang.v1"))), "de");
    EXPECT_TRUE(answerOf(store.write(QString("qk.lang.v1"), "fr")));
    // A copy of the store reads "fr", so the overwrite went to the keyring itself and not just
    // into this one object.
    EXPECT_EQ(answerOf(KeychainSecureStore(store).read(QString("qk.lang.v1"))), "fr");
}

}  // namespace
