#pragma once

namespace quillet {

constexpr int kExitUserError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInternal = 3;

// Prints how to use the tool on standard error; returns the usage exit code.
int printUsage();

}  // namespace quillet
