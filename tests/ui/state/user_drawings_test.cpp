/*
 * Tests how UserDrawings keeps the user's signature and initials drawings and date style, and when
 * it writes them through StoredDrawingsStore. Store writes are awaited with waitForDone before the
 * file is inspected or read back. A drawing set without remembering writes nothing; one set with
 * remembering writes the whole record; forget removes the file and clears everything. take loads a
 * record at start-up, where a record holding a drawing turns remembering on and an empty one turns
 * it off.
 */
#include "ui/state/user_drawings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "session_test_support.h"
#include "signatures/stored_drawings_store.h"

using namespace quillet;
using testing_support::drawingWithAspect;

namespace {

TEST(UserDrawingsTest, WritesTheStoredRecordOnlyWhenRemembering) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const StoredDrawingsLocation location(folder.path());
    StoredDrawingsStore store(location);
    UserDrawings drawings(&store);

    drawings.setDateStyle(DateStyle::iso);
    drawings.set(ItemKind::signature, drawingWithAspect(3), false);
    store.waitForDone();
    // The signature was set without remembering, so no file exists yet.
    EXPECT_FALSE(QFile::exists(location.filePath()));

    // Remembering writes the whole record: the signature set earlier without it and the date style
    // chosen before are both stored.
    drawings.set(ItemKind::initials, drawingWithAspect(2), true);
    store.waitForDone();
    std::optional<StoredDrawings> stored = store.read().result();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->signature && stored->initials);
    EXPECT_EQ(stored->dateStyle, "iso");

    // Clearing the style falls back to long_, which is stored as "long".
    drawings.setDateStyle(std::nullopt);
    EXPECT_EQ(drawings.dateStyle(), DateStyle::long_);
    store.waitForDone();
    EXPECT_EQ(store.read().result()->dateStyle, "long");

    drawings.forget();
    store.waitForDone();
    EXPECT_FALSE(QFile::exists(location.filePath()));
    EXPECT_FALSE(drawings.signature() || drawings.initials() || drawings.rememberOnDevice());
}

TEST(UserDrawingsTest, TakesTheStoredRecordAtStartUp) {
    // With a null store, take only loads the record and nothing is written anywhere.
    UserDrawings drawings(nullptr);
    StoredDrawings record;
    record.initials = std::make_shared<const InkDrawing>(drawingWithAspect(2));
    record.dateStyle = "day";
    drawings.take(record);
    EXPECT_FALSE(drawings.signature());
    EXPECT_TRUE(drawings.initials());
    EXPECT_EQ(drawings.forKind(ItemKind::initials), record.initials);
    EXPECT_TRUE(drawings.rememberOnDevice());
    EXPECT_EQ(drawings.dateStyle(), DateStyle::day);

    record.dateStyle = "no such style";
    drawings.take(record);
    EXPECT_EQ(drawings.dateStyle(), DateStyle::day) << "an unknown style keeps the one in use";

    // An empty record turns remembering off.
    drawings.take(StoredDrawings{});
    EXPECT_FALSE(drawings.rememberOnDevice());
}

}  // namespace
