#pragma once

#include <filesystem>

namespace quillet {

// The folder of the running program (where its data/ folder is looked for);
// empty when the system does not say.
std::filesystem::path executableFolder();

}  // namespace quillet
