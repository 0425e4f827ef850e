#pragma once

#include <string>

namespace quillet {

// "No such file: PATH", "Permission denied: PATH" and the like: what went
// wrong with a file, named, from the system's error number.
std::string fileProblem(int errorNumber, const std::string& path);

}  // namespace quillet
