#include "cli/copy_ahead.h"

#include <filesystem>

#include "cli/file_reader.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quillet {

namespace {

// Whether two readings of the input are of one file: the same open file when
// both are mapped (the bytes of a mapping are the file's), else the same bytes.
bool sameBytes(const FileBytes& a, const FileBytes& b) {
#ifndef _WIN32
    struct stat first {
    }, second{};
    if (a.descriptor() >= 0 && b.descriptor() >= 0 && fstat(a.descriptor(), &first) == 0 &&
        fstat(b.descriptor(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino &&
               first.st_size == second.st_size;
#endif
    return a.view() == b.view();
}

}  // namespace

std::unique_ptr<CopyAhead> CopyAhead::start(const std::string& input, const std::string& output,
                                            const std::string& what) {
    // A pipe is read once, by the open: nothing may take its bytes first.
    std::error_code error;
    if (!std::filesystem::is_regular_file(input, error)) return nullptr;
    std::unique_ptr<OutputFile> file;
    try {
        file = std::make_unique<OutputFile>(output, what);
    } catch (const std::exception&) {
        return nullptr;
    }
    std::unique_ptr<CopyAhead> ahead(new CopyAhead(std::move(file)));
    CopyAhead* const self = ahead.get();
    try {
        ahead->copying_ = std::thread([self, input] {
            try {
                FileBytes bytes = readWholeFile(input);
                self->output_->copyFrom(bytes.descriptor(), bytes.view());
                self->copied_ = std::move(bytes);
            } catch (...) {
                self->failed_ = true;
            }
        });
    } catch (const std::exception&) {
        return nullptr;
    }
    return ahead;
}

CopyAhead::~CopyAhead() {
    if (copying_.joinable()) copying_.join();
}

std::unique_ptr<OutputFile> CopyAhead::takeIfItHolds(const FileBytes& opened, size_t keptBytes) {
    if (copying_.joinable()) copying_.join();
    if (failed_ || copied_.size() != keptBytes || !sameBytes(copied_, opened)) output_.reset();
    return std::move(output_);
}

}  // namespace quillet
