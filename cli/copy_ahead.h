#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "cli/output_file.h"
#include "pdf/read/file_bytes.h"

namespace quillet {

// The signed copy of an unprotected file begins with every byte of that file.
// Those bytes go into the copy's temporary file on a thread of their own
// while the document is opened and saved, so that only the update is left to
// write after the save. Whatever keeps the copy from being used (a file that
// cannot be made, read or written, a protected document, a copy written
// whole) leaves the write after the save to do everything, and to report
// what stops it, as if nothing had been copied ahead.
class CopyAhead {
public:
    // Nothing when the input is not a regular file or the temporary file
    // cannot be made.
    static std::unique_ptr<CopyAhead> start(const std::string& input, const std::string& output,
                                            const std::string& what);
    ~CopyAhead();
    CopyAhead(const CopyAhead&) = delete;
    CopyAhead& operator=(const CopyAhead&) = delete;

    // Once the copy is done: the temporary file, when it holds exactly the
    // first `keptBytes` bytes of `opened`, the input as the save read it;
    // nothing otherwise, the file being removed. A copy made of another file
    // than the one opened (the input replaced on disk in between) is not used.
    std::unique_ptr<OutputFile> takeIfItHolds(const FileBytes& opened, size_t keptBytes);

private:
    explicit CopyAhead(std::unique_ptr<OutputFile> output) : output_(std::move(output)) {}

    std::unique_ptr<OutputFile> output_;
    FileBytes copied_{std::string()};
    bool failed_ = false;
    std::thread copying_;
};

}  // namespace quillet
