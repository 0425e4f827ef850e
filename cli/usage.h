#pragma once

#include <iostream>
#include <string>

namespace quillet {

constexpr int kExitSuccess = 0;
constexpr int kExitUserError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInternal = 3;

// The argument of sign that places a picture: a command with it needs the
// module that decodes pictures.
constexpr const char* kPictureArgument = "--image";

// Prints how to use the tool, on standard error for wrong usage; returns the
// exit code given.
int printUsage(std::ostream& out = std::cerr, int exitCode = kExitUsage);

// "quillet 1.0.4": the tool's name and version.
std::string versionLine();

}  // namespace quillet
