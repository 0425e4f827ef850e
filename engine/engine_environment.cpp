/*
 * Copies the inherited environment entry by entry, rewriting only the first GLIBC_TUNABLES entry
 * so that it also asks for large pages, or appending such an entry when there is none.
 */
#include "engine/engine_environment.h"

#include <string_view>

namespace quillet {

namespace {

constexpr std::string_view kTunables = "GLIBC_TUNABLES=";
constexpr std::string_view kLargePageTunable = "glibc.malloc.hugetlb";
// 1: the allocator advises the system to use transparent large pages for
// the memory it maps.
constexpr std::string_view kLargePages = "glibc.malloc.hugetlb=1";

std::string withLargePages(std::string_view tunables) {
    // The tunable's name anywhere in the value keeps the entry unchanged, whatever value it sets
    // there.
    if (tunables.find(kLargePageTunable) != std::string_view::npos) return std::string(tunables);
    // A size equal to the prefix's means an empty value: "GLIBC_TUNABLES=" gets the tunable with
    // no colon, while "GLIBC_TUNABLES=a=1" becomes "GLIBC_TUNABLES=a=1:glibc.malloc.hugetlb=1".
    if (tunables.size() == kTunables.size()) return std::string(tunables) + std::string(kLargePages);
    return std::string(tunables) + ":" + std::string(kLargePages);
}

}  // namespace

std::vector<std::string> engineEnvironment(const std::vector<std::string>& inherited) {
    std::vector<std::string> environment;
    bool tunablesSeen = false;
    for (const std::string& entry : inherited) {
        // Only the first such entry is rewritten; any later duplicate passes through as it is.
        if (!tunablesSeen && std::string_view(entry).starts_with(kTunables)) {
            tunablesSeen = true;
            environment.push_back(withLargePages(entry));
        } else {
            environment.push_back(entry);
        }
    }
    if (!tunablesSeen) environment.push_back(std::string(kTunables) + std::string(kLargePages));
    return environment;
}

}  // namespace quillet
