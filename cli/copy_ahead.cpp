#include "cli/copy_ahead.h"

#include <filesystem>

#include "cli/file_reader.h"

namespace quillet {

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
                const FileBytes bytes = readWholeFile(input);
                self->output_->copyFrom(input, bytes.view());
                self->copied_ = bytes.size();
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

std::unique_ptr<OutputFile> CopyAhead::takeIfItHolds(size_t keptBytes) {
    if (copying_.joinable()) copying_.join();
    if (failed_ || copied_ != keptBytes) output_.reset();
    return std::move(output_);
}

}  // namespace quillet
