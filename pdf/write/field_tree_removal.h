#pragma once

#include <optional>
#include <string>

#include "pdf/read/file_bytes.h"

namespace quillet {

// The same document with an empty field list (its AcroForm keeps everything
// but Fields): pages and widgets stay as they are, each widget drawn from its
// stored appearance, but a viewer has no field tree to walk. Nothing when the
// own reader cannot read the bytes (a protected file, say) or the document
// has no form.
std::optional<std::string> withoutFieldTree(const FileBytes& bytes);

}  // namespace quillet
