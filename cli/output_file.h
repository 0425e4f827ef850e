#pragma once

#include <string>
#include <string_view>

namespace quillet {

// Writes the bytes to a temporary file in the target's folder and renames it
// into place, so that the target is either complete or not there at all.
// Throws UserMessageError when that fails; no partial file is left behind.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace quillet
