#pragma once

#include <string>
#include <vector>

namespace quillet {

// quillet sign IN -o OUT [items and answers]: see the usage text.
int runSignCommand(const std::vector<std::string>& args, const char* argv0);

}  // namespace quillet
