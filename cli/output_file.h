#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillet {

// A file written beside its target under a temporary name and renamed into
// place only by commit(), so that the target is either complete or not there
// at all. Failures throw UserMessageError: "<what> could not be written."
// followed by the reason and the file's name. Unless committed, the
// temporary file is removed when the object goes away.
class OutputFile {
public:
    OutputFile(const std::string& target, std::string what);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Writes `kept`, the first bytes of the open file `sourceDescriptor`,
    // copied inside the kernel where possible. The bytes come from that open
    // file, not from its name, so a file put in its place since it was opened
    // does not reach the copy. With no descriptor (-1) `kept` is written.
    void copyFrom(int sourceDescriptor, std::string_view kept);
    // Completes the temporary file, which can then be read back.
    void finish();
    const std::filesystem::path& temporaryPath() const { return path_; }
    // Finishes if needed, then moves the file into place.
    void commit();

private:
    [[noreturn]] void fail(int errorNumber) const;

    std::string what_;
    std::filesystem::path target_, path_;
    std::FILE* file_ = nullptr;
    bool done_ = false;
};

// Writes the bytes through an OutputFile.
void writeFileAtomically(const std::string& path, std::string_view bytes, std::string what);

}  // namespace quillet
