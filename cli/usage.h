#pragma once

#include <iostream>
#include <string>

namespace quillet {

constexpr int kExitSuccess = 0;
constexpr int kExitUserError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInternal = 3;

// Prints how to use the tool, on standard error for wrong usage; returns the
// exit code given.
int printUsage(std::ostream& out = std::cerr, int exitCode = kExitUsage);

// "quillet 1.0.4": the tool's name and version.
std::string versionLine();

}  // namespace quillet
