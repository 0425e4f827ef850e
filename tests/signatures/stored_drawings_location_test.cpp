/*
 * Tests how a store name is checked and where StoredDrawingsLocation puts the record file: under a
 * base folder, then an application folder, then the file, with a temp path beside it. The folder
 * is made only when filePath() is asked for. forCurrentUser() follows XDG_DATA_HOME. A base that
 * is empty, or that is a file, gives empty paths.
 */
#include "signatures/stored_drawings_location.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace quillet {
namespace {

TEST(StoreNameTest, AcceptsPlainLowerCaseNamesOnly) {
    // A 64-character name is the longest accepted; the 65-character one below is refused.
    const QString valid[] = {"quillet-app", "signature.json", "a", "0_x.y-z", QString(64, 'a')};
    for (const QString& name : valid) EXPECT_NO_THROW(checkStoreName(name)) << name.toStdString();
    const QString invalid[] = {"",    "Quillet", "-app", ".app", "_app",           "a..b",
                               "a/b", "a\\b",    "a b",  "café", QString(65, 'a'), "signature.json\n"};
    for (const QString& name : invalid)
        EXPECT_THROW(checkStoreName(name), std::invalid_argument) << name.toStdString();
}

TEST(StoredDrawingsLocationTest, RefusesBadNames) {
    EXPECT_THROW(StoredDrawingsLocation("/tmp", "../elsewhere"), std::invalid_argument);
    EXPECT_THROW(StoredDrawingsLocation("/tmp", "quillet-app", "Signature"), std::invalid_argument);
}

TEST(StoredDrawingsLocationTest, MakesTheApplicationFolderWhenThePathIsNeeded) {
    QTemporaryDir base;
    const QString nested = base.filePath("not/yet");
    const StoredDrawingsLocation location(nested);
    // Building the location alone creates nothing on disk.
    EXPECT_FALSE(QDir(nested).exists());

    const QString expected = QDir::toNativeSeparators(nested + "/quillet-app/signature.json.json");
    EXPECT_EQ(location.filePath(), expected);
    EXPECT_TRUE(QDir(nested + "/quillet-app").exists());
    EXPECT_EQ(location.tempPath(), expected + ".tmp");
}

TEST(StoredDrawingsLocationTest, LivesInThePerUserDataFolder) {
    QTemporaryDir data;
    // Both the flag and the value are kept, because an unset variable and an empty one have to be
    // restored differently.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString path = StoredDrawingsLocation::forCurrentUser().filePath();
    // The variable is restored before any check, so other tests see the environment as it was.
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, QDir::toNativeSeparators(data.path() + "/quillet-app/signature.json.json"));
}

// Nowhere to keep the record: every path is empty, and using it fails quietly.
TEST(StoredDrawingsLocationTest, GivesNoPathWithoutAFolder) {
    EXPECT_EQ(StoredDrawingsLocation("").filePath(), QString());
    EXPECT_EQ(StoredDrawingsLocation("").tempPath(), QString());

    QTemporaryDir base;
    QFile blocker(base.filePath("file"));
    // A plain file stands where the folder would have to be made, so no folder can be created
    // under it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_EQ(StoredDrawingsLocation(base.filePath("file")).filePath(), QString());
}

}  // namespace
}  // namespace quillet
