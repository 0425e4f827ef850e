// What happens on disk around the opened file never spoils a save: the
// signed copy is an update of the bytes read at open, whatever became of the
// file since, the file itself is left as it is, and no partial copy stays
// behind, even when the window is closed while the copy is checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "items/items_walk.h"
#include "pdf/write/sample_document.h"
#include "session/session_fixtures.h"
#include "support/test_files.h"
#include "ui/home/pdf_chooser.h"

using namespace quillet;
using testing_support::ModalAnswer;
using testing_support::waitUntil;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class OpenedFileWalkTest : public testing::Test {
public:
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }

    // The sample written to a file, opened from it, and a mark placed.
    void openWithAnItem() {
        walk = std::make_unique<testing_support::ItemsWalk>();
        opened = folder().filePath(QStringLiteral("opened.pdf"));
        original = QByteArray::fromStdString(buildSampleDocument());
        writeFile(opened, original);
        openPdfFile(*walk->harness.app->context(), walk->harness.app->frame(), opened);
        ASSERT_TRUE(waitUntil([&] { return walk->editor() && walk->page()->hasImage(); }));
        ASSERT_TRUE(session().addItem(ItemKind::check, 100, 100));
        walk->harness.dialogs.saveAnswer = target();
    }

    EditingSession& session() const { return walk->session(); }
    QDir folder() const { return QDir(walk->harness.folder.path()); }
    QString target() const { return folder().filePath(QStringLiteral("signed.pdf")); }
    void clickSave() const {
        QTest::mouseClick(walk->harness.find<QAbstractButton>(QStringLiteral("Save signed PDF")),
                          Qt::LeftButton);
    }
    // The copy is whole and an update of the bytes the editor showed.
    void expectWholeCopy() const {
        EXPECT_TRUE(testing_support::passesQpdfCheck(target().toStdString()));
        EXPECT_TRUE(contents(target()).startsWith(original));
    }

    std::unique_ptr<testing_support::ItemsWalk> walk;
    QString opened;
    QByteArray original;
};

struct DiskChange {
    const char* name;
    std::function<void(const QString& path)> make;
    // What the opened file's path holds afterwards; nothing when no file is there.
    std::optional<QByteArray> left;
};

const QByteArray kReplacement = "%PDF-1.7\nanother program wrote here\n";

const DiskChange kDiskChanges[] = {
    {"deleted", [](const QString& path) { QFile::remove(path); }, std::nullopt},
    {"replaced by other bytes", [](const QString& path) { writeFile(path, kReplacement); }, kReplacement},
};

TEST_F(OpenedFileWalkTest, TheOpenedFileChangedOnDiskStillSavesFromWhatWasShownAndIsLeftAlone) {
    for (const DiskChange& change : kDiskChanges) {
        SCOPED_TRACE(change.name);
        openWithAnItem();
        change.make(opened);
        clickSave();
        ASSERT_TRUE(waitUntil([&] { return !session().busy() && !session().hasUnsavedChanges(); }));
        expectWholeCopy();
        EXPECT_EQ(QFileInfo::exists(opened), change.left.has_value());
        if (change.left) {
            EXPECT_EQ(contents(opened), *change.left);
        }
        QStringList expected{QStringLiteral("signed.pdf")};
        if (change.left) expected.prepend(QStringLiteral("opened.pdf"));
        EXPECT_EQ(folder().entryList(QStringList{QStringLiteral("*.pdf*")}, QDir::Files, QDir::Name),
                  expected)
            << "no partial copy beside them";
        EXPECT_EQ(session().errorMessage(), std::nullopt);
    }
}

// Closing while the copy is checked does not cut the save short: the window
// stays (a prompt, if one comes, is cancelled), the copy is written whole,
// and closing afterwards has nothing left to ask.
TEST_F(OpenedFileWalkTest, ClosingTheWindowWhileTheCopyIsCheckedLeavesAWholeCopyOrNone) {
    openWithAnItem();
    ModalAnswer cancelled(testing_support::cancelDialog);
    clickSave();
    ASSERT_TRUE(session().busy());
    walk->harness.window.close();
    ASSERT_TRUE(waitUntil([&] { return !session().busy() && !session().hasUnsavedChanges(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(walk->harness.window.isVisible());
    expectWholeCopy();
    EXPECT_EQ(contents(opened), original);
    EXPECT_EQ(folder().entryList(QStringList{QStringLiteral("signed.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("signed.pdf")});
    walk->harness.window.close();
    EXPECT_TRUE(waitUntil([&] { return !walk->harness.window.isVisible(); }));
}

}  // namespace
