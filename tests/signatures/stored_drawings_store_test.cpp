/*
 * Tests StoredDrawingsStore, which takes writes, removals and reads and applies them to the file
 * at a StoredDrawingsLocation in the order they were asked for. read() hands back a QFuture that
 * sees exactly the changes queued before it. waitForDone() blocks until the queue is empty, and
 * destruction finishes queued writes. The checks compare the file's bytes with
 * encodeStoredDrawings of the expected record.
 */
#include "signatures/stored_drawings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "signatures/stored_drawings_file.h"

namespace quillet {
namespace {

// Record n is told apart by its drawing's aspect and its date style.
StoredDrawings record(int n) {
    // The style cycles through kDateStyleNames and so repeats; the aspect n + 0.5 keeps every
    // record distinct, e.g. record(2) has aspect 2.5.
    const QString style = kDateStyleNames[static_cast<std::size_t>(n) % kDateStyleNames.size()];
    const InkDrawing drawing{{{{0.5, 0.5}, {0.001 * n, 0.25}}}, n + 0.5};
    return {std::make_shared<const InkDrawing>(drawing), nullptr, style};
}

QByteArray fileBytes(const StoredDrawingsLocation& location) {
    QFile file(location.filePath());
    // A missing file yields a marker that matches no encoded record, so the comparison fails
    // visibly.
    if (!file.open(QIODevice::ReadOnly)) return "(no file)";
    return file.readAll();
}

class StoredDrawingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir base;
    // base is declared first, so its folder exists before location is built on it.
    StoredDrawingsLocation location{base.path()};
};

TEST_F(StoredDrawingsStoreTest, ABurstOfWritesEndsWithTheLastRecord) {
    StoredDrawingsStore store(location);
    for (int n = 1; n <= 50; ++n) store.write(record(n));
    store.waitForDone();
    EXPECT_EQ(fileBytes(location), encodeStoredDrawings(record(50)));
    // No temp file is left behind once the queue is done.
    EXPECT_FALSE(QFile::exists(location.tempPath()));
}

TEST_F(StoredDrawingsStoreTest, AppliesWritesAndRemovalsInOrder) {
    StoredDrawingsStore store(location);
    store.write(record(1));
    store.remove();
    store.waitForDone();
    EXPECT_FALSE(QFile::exists(location.filePath()));

    store.remove();
    store.write(record(2));
    store.waitForDone();
    EXPECT_EQ(fileBytes(location), encodeStoredDrawings(record(2)));
}

// A read sees every change asked for before it and none asked for after.
TEST_F(StoredDrawingsStoreTest, ReadsInTurnWithTheChanges) {
    StoredDrawingsStore store(location);
    store.write(record(1));
    store.write(record(2));
    QFuture<std::optional<StoredDrawings>> between = store.read();
    store.write(record(3));
    store.remove();
    QFuture<std::optional<StoredDrawings>> afterRemoval = store.read();
    store.write(record(4));

    const std::optional<StoredDrawings> first = between.result();
    ASSERT_TRUE(first);
    EXPECT_EQ(encodeStoredDrawings(*first), encodeStoredDrawings(record(2)));
    EXPECT_FALSE(afterRemoval.result());
    store.waitForDone();
    EXPECT_EQ(fileBytes(location), encodeStoredDrawings(record(4)));
}

TEST_F(StoredDrawingsStoreTest, FinishesQueuedWritesWhenDestroyed) {
    {
        StoredDrawingsStore store(location);
        store.write(record(7));
    }
    EXPECT_EQ(fileBytes(location), encodeStoredDrawings(record(7)));
}

}  // namespace
}  // namespace quillet
