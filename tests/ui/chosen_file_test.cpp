/*
 * Checks how a picked file is read, using files made in a QTemporaryDir so each test starts empty.
 * isOverChosenFileLimit tests the size alone, with no read. readChosenFile returns either bytes,
 * the tooLarge flag, or a problem message. The bytes come back exactly as stored.
 */
#include "ui/home/chosen_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quillet;

namespace {

// Creates or truncates the file and resizes it to size bytes, so a large file needs no written
// content. Failures are only reported through EXPECT, and the path is returned either way.
QString fileOfSize(const QDir& folder, const QString& name, qint64 size) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return file.fileName();
}

TEST(ChosenFileTest, RefusesWhatCannotBeAPdfBeforeReadingIt) {
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // The two files sit on either side of the limit: exactly kChosenFileLimit bytes is allowed,
    // and one byte more is not.
    const QString exact = fileOfSize(folder, QStringLiteral("exact.pdf"), kChosenFileLimit);
    const QString over = fileOfSize(folder, QStringLiteral("over.pdf"), kChosenFileLimit + 1);

    EXPECT_FALSE(isOverChosenFileLimit(exact)) << "exactly 50 MB passes the dialog step";
    EXPECT_TRUE(isOverChosenFileLimit(over));
    EXPECT_EQ(chosenFileTooLargeMessage(), QStringLiteral("The file is larger than 50 MB."));

    const ChosenFile read = readChosenFile(exact);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(read.bytes->size(), size_t(kChosenFileLimit));

    const ChosenFile tooLarge = readChosenFile(over);
    EXPECT_FALSE(tooLarge.bytes);
    EXPECT_TRUE(tooLarge.tooLarge);

    struct Case {
        QString path;
        const char* problem;
    };
    // A folder and a missing path each give no bytes and their own message in problem, with
    // tooLarge left false, so a caller can tell them apart from the size refusal.
    for (const Case& c : {Case{folder.path(), kFolderChosenMessage},
                          Case{folder.filePath(QStringLiteral("gone.pdf")), kUnreadableFileMessage}}) {
        const ChosenFile chosen = readChosenFile(c.path);
        EXPECT_FALSE(chosen.bytes) << c.path.toStdString();
        EXPECT_EQ(chosen.problem, QString::fromUtf8(c.problem));
        EXPECT_FALSE(chosen.tooLarge);
    }
}

TEST(ChosenFileTest, ReadsTheWholeFileAsItIs) {
    QTemporaryDir temporary;
    QFile file(QDir(temporary.path()).filePath(QStringLiteral("a.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length 18 keeps the zero byte and the 0xff byte; the constructor taking only a
    // C string would stop at the zero.
    const QByteArray content("%PDF-1.7\n\0binary\xff", 18);
    file.write(content);
    file.close();
    const ChosenFile chosen = readChosenFile(file.fileName());
    ASSERT_TRUE(chosen.bytes);
    EXPECT_EQ(*chosen.bytes, content.toStdString());
    // The lambda creates an empty file and returns its path; QFile closes it when none is
    // destroyed, before readChosenFile opens it.
    const ChosenFile empty = readChosenFile([&] {
        QFile none(QDir(temporary.path()).filePath(QStringLiteral("empty.pdf")));
        EXPECT_TRUE(none.open(QIODevice::WriteOnly));
        return none.fileName();
    }());
    ASSERT_TRUE(empty.bytes) << "an empty file is the open's to refuse";
    EXPECT_TRUE(empty.bytes->empty());
}

}  // namespace
