/*
 * Tests storing one JSON record of a signature, initials and a date style. writeStoredDrawings
 * goes through a temporary file, which it leaves behind neither on success nor on failure.
 * readStoredDrawings gives an empty optional for a missing, malformed or oversized file.
 * removeStoredDrawings deletes the record, and encodeStoredDrawings gives the exact text that
 * would be written. Each test gets a fresh temporary folder and a location inside it.
 */
#include "signatures/stored_drawings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace quillet {
namespace {

// Wraps a drawing in a shared pointer to const, the form StoredDrawings holds.
SharedInkDrawing drawing(InkDrawing value) {
    return std::make_shared<const InkDrawing>(std::move(value));
}

class StoredDrawingsFileTest : public ::testing::Test {
protected:
    // A missing file gives a marker that matches no record.
    QByteArray fileBytes() const {
        QFile file(location.filePath());
        if (!file.open(QIODevice::ReadOnly)) return "(no file)";
        return file.readAll();
    }

    void putFile(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir base;
    // This depends on base being declared first: members are initialised in declaration order, so
    // base.path() already exists here.
    StoredDrawingsLocation location{base.path()};
    // A drawn signature, no initials and the date style "day".
    const StoredDrawings signatureOnly{drawing({{{{0.25, 0.5}, {0.0625, 1}}}, 2.6}), nullptr, QString("day")};
};

TEST_F(StoredDrawingsFileTest, WritesTheRecordAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(writeStoredDrawings(location, signatureOnly));
    EXPECT_EQ(
        fileBytes(),
        R"({"signature":{"aspect":2.6,"strokes":[[250,500,63,1000]]},"initials":null,"dateStyle":"day"})");
    EXPECT_FALSE(QFile::exists(location.tempPath()));
    // Only the record is left in the folder.
    EXPECT_EQ(QDir(base.filePath("quillet-app")).entryList(QDir::Files), QStringList{"signature.json.json"});

    const std::optional<StoredDrawings> read = readStoredDrawings(location);
    ASSERT_TRUE(read);
    // StoredDrawings holds pointers, so the encoded text is compared instead.
    EXPECT_EQ(encodeStoredDrawings(*read), encodeStoredDrawings(signatureOnly));
}

// A record written before drawings had a kind (the bytes as they were
// written then) still loads, as drawn signatures; beside it a typed one is
// kept with its outlines, and the two survive a new record being written.
TEST_F(StoredDrawingsFileTest, ReadsTheEarlierRecordAndKeepsTypedDrawingsBesideIt) {
    putFile(
        location.filePath(),
        R"({"signature":{"aspect":2.6,"strokes":[[250,500,63,1000],[0,0]]},"initials":null,"dateStyle":"iso"})");
    std::optional<StoredDrawings> read = readStoredDrawings(location);
    ASSERT_TRUE(read && read->signature);
    EXPECT_EQ(read->signature->kind, InkKind::drawn);
    EXPECT_EQ(read->signature->strokes.size(), 2u);
    EXPECT_FALSE(read->initials);

    InkDrawing typed;
    typed.kind = InkKind::typed;
    typed.aspect = 3.25;
    typed.face = "marck-script";
    typed.name = "\xD0\x90\xD0\x9A";  // "АК"
    typed.outlines = {{{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {0.1, 0.2}}};
    // Adds typed initials beside the drawn signature read from the earlier form.
    read->initials = drawing(typed);
    ASSERT_TRUE(writeStoredDrawings(location, *read));
    const std::optional<StoredDrawings> again = readStoredDrawings(location);
    ASSERT_TRUE(again && again->signature && again->initials);
    EXPECT_EQ(*again->signature, *read->signature);
    EXPECT_EQ(*again->initials, typed);
}

TEST_F(StoredDrawingsFileTest, IgnoresAndReplacesATornTemporaryFile) {
    ASSERT_TRUE(writeStoredDrawings(location, signatureOnly));
    // A half-written temporary file is ignored on read, and the next write replaces it and removes
    // it.
    putFile(location.tempPath(), R"({"signature":{"aspect":1,"strok)");

    const std::optional<StoredDrawings> read = readStoredDrawings(location);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->signature);

    const StoredDrawings styleOnly{nullptr, nullptr, QString("us")};
    ASSERT_TRUE(writeStoredDrawings(location, styleOnly));
    EXPECT_EQ(fileBytes(), R"({"signature":null,"initials":null,"dateStyle":"us"})");
    EXPECT_FALSE(QFile::exists(location.tempPath()));
}

TEST_F(StoredDrawingsFileTest, ReadsNothingFromAMissingOrMalformedFile) {
    EXPECT_FALSE(readStoredDrawings(location));
    // The cases are an empty file, an array, an unterminated object, and a byte-order mark
    // followed by an invalid byte.
    const QByteArray cases[] = {"", "[1,2]", R"({"dateStyle":"iso")", "\xEF\xBB\xBF\xFF"};
    for (const QByteArray& bytes : cases) {
        putFile(location.filePath(), bytes);
        EXPECT_FALSE(readStoredDrawings(location)) << bytes.constData();
    }
}

TEST_F(StoredDrawingsFileTest, ReadsAFileOfUpTo8MiB) {
    QByteArray bytes = R"({"dateStyle":"iso"})";
    // Spaces pad the file to exactly kMaxStoredFileBytes, which is accepted; one more byte is
    // refused.
    bytes.append(kMaxStoredFileBytes - bytes.size(), ' ');
    putFile(location.filePath(), bytes);
    const std::optional<StoredDrawings> read = readStoredDrawings(location);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dateStyle, "iso");

    bytes.append(' ');
    putFile(location.filePath(), bytes);
    EXPECT_FALSE(readStoredDrawings(location));
}

// A record of exactly `length` characters: one stroke of points (1, 1),
// written "1000,1000", with a few coordinates shortened to reach the length.
StoredDrawings recordOfLength(qsizetype length) {
    const StoredDrawings empty{drawing({{{}}, 1}), nullptr, std::nullopt};
    // The length of a record with one empty stroke. The stroke's text goes inside its brackets.
    const qsizetype frame = encodeStoredDrawings(empty).size();
    // Each point "1000,1000" takes 9 characters plus a separating comma. If length − frame = 25,
    // points = (26 + 9) / 10 = 3, which takes 29 characters, leaving an excess of 4.
    const qsizetype points = (length - frame + 1 + 9) / 10;  // n points take 10n − 1 characters
    qsizetype excess = frame + 10 * points - 1 - length;
    InkStroke stroke(static_cast<std::size_t>(points), InkPoint{1, 1});
    for (std::size_t i = 0; excess > 0; ++i) {
        // 0.1 is written "100", saving 1; 0.01 is written "10", saving 2; 0 is written "0", saving
        // 3. With an excess of 4, point 0 gets x = 0 and then y = 0.1.
        const qsizetype cut = std::min<qsizetype>(excess, 3);  // "1000" to "100", "10" or "0"
        (i % 2 ? stroke[i / 2].y : stroke[i / 2].x) = cut == 3 ? 0 : cut == 2 ? 0.01 : 0.1;
        excess -= cut;
    }
    return {drawing({{stroke}, 1}), nullptr, std::nullopt};
}

TEST_F(StoredDrawingsFileTest, WritesNoRecordOfMoreThan8MiBCharacters) {
    EXPECT_TRUE(writeStoredDrawings(location, recordOfLength(kMaxStoredRecordChars)));
    EXPECT_EQ(fileBytes().size(), kMaxStoredRecordChars);

    ASSERT_TRUE(writeStoredDrawings(location, signatureOnly));
    const StoredDrawings overLimit = recordOfLength(kMaxStoredRecordChars + 1);
    // This checks that the helper really reached one character over, so the refusal is due to the
    // size.
    ASSERT_EQ(encodeStoredDrawings(overLimit).size(), kMaxStoredRecordChars + 1);
    EXPECT_FALSE(writeStoredDrawings(location, overLimit));
    // A refused write leaves the earlier record unchanged.
    EXPECT_EQ(fileBytes(), encodeStoredDrawings(signatureOnly));
}

// Failures are reported to the caller only, never raised.
TEST_F(StoredDrawingsFileTest, FailsQuietlyWhenTheRecordCannotBeReplaced) {
    // With a folder in the record's place, the write cannot replace it. The temporary file is
    // removed anyway, and the folder does not read as a record.
    ASSERT_TRUE(QDir().mkpath(location.filePath()));  // a folder where the file belongs
    EXPECT_FALSE(writeStoredDrawings(location, signatureOnly));
    EXPECT_FALSE(QFile::exists(location.tempPath()));
    EXPECT_FALSE(readStoredDrawings(location));

    // An empty path makes all three operations fail.
    const StoredDrawingsLocation nowhere{QString()};
    EXPECT_FALSE(writeStoredDrawings(nowhere, signatureOnly));
    EXPECT_FALSE(readStoredDrawings(nowhere));
    EXPECT_FALSE(removeStoredDrawings(nowhere));
}

TEST_F(StoredDrawingsFileTest, RemovesTheRecord) {
    // Removing a record that is not there counts as success.
    EXPECT_TRUE(removeStoredDrawings(location));  // nothing there
    ASSERT_TRUE(writeStoredDrawings(location, signatureOnly));
    EXPECT_TRUE(removeStoredDrawings(location));
    EXPECT_FALSE(QFile::exists(location.filePath()));
    EXPECT_FALSE(readStoredDrawings(location));
}

}  // namespace
}  // namespace quillet
