/*
 * Tests isNewerVersion against the local version 1.0.4 over a table of remote strings. Short and
 * zero-padded numbers are still read, as "2" and "01.0.05" show, while words, empty input and
 * "1.0.5-rc1" are never newer.
 */
#include "ui/updates/version_comparison.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(VersionComparisonTest, ComparesTheFirstThreeNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"1.0.10", true}, {"1.0.4+7", false}, {"1.1", true},     {"1.0.3", false},     {"0.9.9", false},
        {"beta", false},  {"1.0.4", false},   {"2", true},       {"1.0.5-rc1", false}, {"1.0.x", false},
        {"", false},      {"1+5", true},      {"01.0.05", true},
    };
    for (const auto& [remote, newer] : cases)
        EXPECT_EQ(quillet::isNewerVersion(QString(remote), u"1.0.4"), newer) << remote;
}

}  // namespace
