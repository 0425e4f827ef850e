#pragma once

#include <QString>
#include <string>

namespace quillet {

inline constexpr char kWriteFailedMessage[] =
    "The signed PDF could not be saved there. Choose another folder, or make room on the disk, and save "
    "again.";

// Writes the bytes under the path through a temporary file beside it that
// takes the name only once it is complete, replacing a file that is there.
// On failure nothing is left under the path (an existing file stays as it
// was) and false comes back.
bool writeSignedCopy(const QString& path, const std::string& bytes);

}  // namespace quillet
