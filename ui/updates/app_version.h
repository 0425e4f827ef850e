#pragma once

namespace quillet {

// The version of this build, as the update check compares it.
inline constexpr char kCurrentVersion[] = "1.0.4";
// Names the application's files in the download folder.
inline constexpr char kApplicationSlug[] = "quillet-app";

}  // namespace quillet
