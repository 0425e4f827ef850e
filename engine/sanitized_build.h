#pragma once

namespace quillet {

// Whether this program was built with AddressSanitizer, which reserves far
// more address space than any limit we set and refuses libraries opened with
// RTLD_DEEPBIND.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

}  // namespace quillet
