#pragma once

#include <string>

#include "pdf/read/file_bytes.h"

namespace quillet {

// The whole file as one buffer. Where the platform allows, the file is mapped
// into memory rather than copied, so that only the parts a command reads are
// ever loaded. Throws UserMessageError when the file cannot be read.
FileBytes readWholeFile(const std::string& path);

// A PDF to open: refused with the reader's message when it is larger than
// the reader accepts, before anything is read.
FileBytes readPdfFile(const std::string& path);

}  // namespace quillet
