#pragma once

namespace quillet {

// The version of this build, from the project's version in CMake.
inline constexpr char kToolVersion[] = QUILLET_VERSION;

}  // namespace quillet
