#include "engine/engine_environment.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

using Environment = std::vector<std::string>;

TEST(EngineEnvironment, AsksForLargePagesAndKeepsEverythingElse) {
    struct Case {
        Environment inherited;
        Environment expected;
    };
    const Case cases[] = {
        {{"HOME=/root", "PATH=/bin"}, {"HOME=/root", "PATH=/bin", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
        {{"GLIBC_TUNABLES=glibc.malloc.arena_max=2", "A=1"},
         {"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", "A=1"}},
        {{"GLIBC_TUNABLES="}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
        // A choice of the user's stands, whatever it is.
        {{"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}, {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}},
        // A name that merely begins the same is another variable.
        {{"GLIBC_TUNABLES_X=1"}, {"GLIBC_TUNABLES_X=1", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(engineEnvironment(c.inherited), c.expected);
}

}  // namespace
