#pragma once

// What pdfsig says of a signed file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"

namespace testing_support {

// pdfsig's report of the file (no certificate validation: the certificate
// is self-signed).
inline std::string pdfsigReport(const std::filesystem::path& file) {
    return runCommand("pdfsig -nocert " + quoted(file)).output;
}

// Every signature pdfsig finds in the file is valid for the bytes it covers.
inline ::testing::AssertionResult signaturesValid(const std::filesystem::path& file, size_t expected = 1) {
    const std::string report = pdfsigReport(file);
    size_t valid = 0;
    for (size_t at = report.find("Signature is Valid."); at != std::string::npos;
         at = report.find("Signature is Valid.", at + 1))
        ++valid;
    if (valid == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << ":\n" << report;
}

}  // namespace testing_support
