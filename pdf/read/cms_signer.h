#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// Certificates and name parts looked at, at most, in one signature.
constexpr size_t kMaxCmsCertificates = 64;
constexpr size_t kMaxNameParts = 64;

// What the contents of a signature tell of who signed.
struct CmsSigner {
    bool signedData = false;  // the bytes begin with a CMS SignedData
    // The signer certificate's subject common name, as UTF-8; nothing when
    // no certificate names the signer or it has no common name.
    std::optional<std::string> commonName;
};

// Reads the CMS SignedData at the start of `der` (trailing bytes, such as
// the zeros that pad a signature's Contents, are ignored) and finds the
// certificate the first signer names by issuer and serial number, or the
// only certificate when the signer is named another way. Never checks a
// signature or a chain of trust.
CmsSigner readCmsSigner(std::string_view der);

}  // namespace quillet
