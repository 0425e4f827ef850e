// The input's bytes copied into the signed copy come from the file the save
// opened. A file put in its place on disk meanwhile (saved by another program
// under the same name) must not reach the copy.
#include "cli/copy_ahead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/file_reader.h"
#include "cli/output_file.h"
#include "support/test_files.h"

using namespace quillet;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

namespace {

const std::string kOpened = "%PDF-1.7 the file as it was opened";
const std::string kReplacement = "%PDF-1.7 a file put in its place!!";

// Puts a file with other bytes of the same size where `path` is, as a
// program saving under that name does (a new file renamed over the old).
void replaceOnDisk(const std::filesystem::path& path) {
    ASSERT_EQ(kOpened.size(), kReplacement.size());
    const std::filesystem::path fresh = path.string() + ".new";
    writeFile(fresh, kReplacement);
    std::filesystem::rename(fresh, path);
}

TEST(CopyAheadTest, ACopyOfTheOpenedFileIsUsedAndOneOfAReplacementIsNot) {
    TemporaryFolder folder("quillet-copy-ahead");
    const std::filesystem::path input = folder / "in.pdf";
    writeFile(input, kOpened);

    const FileBytes opened = readWholeFile(input.string());
    auto same = CopyAhead::start(input.string(), (folder / "same.pdf").string(), "The signed copy");
    ASSERT_TRUE(same);
    std::unique_ptr<OutputFile> kept = same->takeIfItHolds(opened, kOpened.size());
    ASSERT_TRUE(kept) << "a copy of the opened file is used";
    kept->finish();
    EXPECT_EQ(readFile(kept->temporaryPath()), kOpened);

    replaceOnDisk(input);
    auto other = CopyAhead::start(input.string(), (folder / "other.pdf").string(), "The signed copy");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->takeIfItHolds(opened, kOpened.size())) << "the copy read the replacement";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_TRUE(entry.path() == input || entry.path() == kept->temporaryPath())
            << entry.path() << ": the unused copy is removed";
}

TEST(CopyAheadTest, TheKeptBytesComeFromTheOpenedFileNotItsName) {
    TemporaryFolder folder("quillet-copy-from");
    const std::filesystem::path input = folder / "in.pdf";
    writeFile(input, kOpened);
    const FileBytes opened = readWholeFile(input.string());
    replaceOnDisk(input);

    OutputFile output((folder / "out.pdf").string(), "The signed copy");
    output.copyFrom(opened.descriptor(), opened.view());
    output.write("%update");
    output.finish();
    EXPECT_EQ(readFile(output.temporaryPath()), kOpened + "%update");
}

}  // namespace
