#pragma once

#include <string>
#include <string_view>

namespace quillet {

// Writes the bytes to a temporary file in the target's folder and renames it
// into place, so that the target is either complete or not there at all.
// Throws UserMessageError when that fails; no partial file is left behind.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same for a copy that starts with the first kept.size() bytes of the
// file at sourcePath (whose contents `kept` shows) and continues with
// `appended`. The kept part is copied by the system where it can, without
// passing through this process.
void writeCopyAtomically(const std::string& path, const std::string& sourcePath, std::string_view kept,
                         std::string_view appended);

}  // namespace quillet
