#pragma once

#include <string>
#include <vector>

namespace quillet {

// quillet sample -o FILE: writes the sample agreement.
int runSampleCommand(const std::vector<std::string>& args);

}  // namespace quillet
