/*
 * Finds who signed a CMS SignedData by walking its DER, with no cryptographic check.
 * signedDataParts collects up to kMaxCmsCertificates certificate bodies and the first signer's
 * issuer and serial. readCmsSigner picks the certificate whose own issuer and serial encodings
 * equal those, or the lone certificate, and commonNameOf reads the common name from its subject.
 */
#include "pdf/read/cms_signer.h"

#include <vector>

#include "pdf/read/der_reader.h"
#include "pdf/read/text_string.h"

namespace quillet {

namespace {

constexpr std::string_view kSignedDataOid = "\x2A\x86\x48\x86\xF7\x0D\x01\x07\x02";
constexpr std::string_view kCommonNameOid = "\x55\x04\x03";
constexpr uint8_t kT61String = 0x14;
constexpr uint8_t kBmpString = 0x1E;
constexpr uint8_t kCrls = 0xA1;

// The parts of a certificate that name it and its subject.
struct CertificateNames {
    std::string_view issuer;  // whole encodings, compared byte for byte
    std::string_view serial;
    // Only the content of the subject sequence, so commonNameOf can read its sets directly.
    std::string_view subject;
};

std::optional<CertificateNames> namesOf(std::string_view certificate) {
    auto tbs = DerReader(certificate).next(kDerSequence);
    if (!tbs) return std::nullopt;
    DerReader fields(tbs->content);
    std::optional<DerElement> serial = fields.next();
    // An explicit [0] version, when present, is stepped over so that the serial integer is read
    // next.
    if (serial && serial->tag == kDerContext0) serial = fields.next();
    if (!serial || serial->tag != kDerInteger) return std::nullopt;
    auto algorithm = fields.next(kDerSequence);
    // Each field is read only if the one before it was read; a missing or mistagged field makes
    // the whole result nothing.
    auto issuer = algorithm ? fields.next(kDerSequence) : std::nullopt;
    auto validity = issuer ? fields.next(kDerSequence) : std::nullopt;
    auto subject = validity ? fields.next(kDerSequence) : std::nullopt;
    if (!subject) return std::nullopt;
    return CertificateNames{issuer->whole, serial->whole, subject->content};
}

std::string nameText(const DerElement& value) {
    // BMP content gets a two-byte prefix before decodeTextString, T61 content is taken as Latin-1,
    // and any other tag's bytes are returned as they stand.
    if (value.tag == kBmpString)
        return decodeTextString(std::string("\xFE\xFF") + std::string(value.content));
    if (value.tag == kT61String) return latin1ToUtf8(value.content);
    return std::string(value.content);
}

std::optional<std::string> commonNameOf(std::string_view subject) {
    DerReader parts(subject);
    // At most kMaxNameParts sets are examined. The first common-name attribute in file order wins,
    // and a part that is not a set ends the search.
    for (size_t count = 0; count < kMaxNameParts; ++count) {
        auto set = parts.next(kDerSet);
        if (!set) return std::nullopt;
        DerReader attributes(set->content);
        while (auto attribute = attributes.next(kDerSequence)) {
            DerReader pair(attribute->content);
            auto type = pair.next(kDerObjectId);
            auto value = type ? pair.next() : std::nullopt;
            if (value && type->content == kCommonNameOid) return nameText(*value);
        }
    }
    return std::nullopt;
}

// The signed data's certificates and its first signer's issuer and serial
// (both empty when the signer is named by key identifier).
struct SignedDataParts {
    std::vector<std::string_view> certificates;
    std::string_view signerIssuer;
    std::string_view signerSerial;
};

void readSigner(DerReader& rest, std::optional<DerElement> element, SignedDataParts& parts) {
    // An optional crls [1] element may stand between the certificates and the signer infos.
    if (element && element->tag == kCrls) element = rest.next();
    if (!element || element->tag != kDerSet) return;
    auto signer = DerReader(element->content).next(kDerSequence);
    if (!signer) return;
    DerReader signerFields(signer->content);
    // After the version integer the identifier must be a sequence holding issuer and serial; any
    // other form fails here and leaves both parts empty.
    auto identifier = signerFields.next(kDerInteger) ? signerFields.next(kDerSequence) : std::nullopt;
    if (!identifier) return;
    DerReader issuerAndSerial(identifier->content);
    auto issuer = issuerAndSerial.next(kDerSequence);
    auto serial = issuer ? issuerAndSerial.next(kDerInteger) : std::nullopt;
    if (!serial) return;
    parts.signerIssuer = issuer->whole;
    parts.signerSerial = serial->whole;
}

std::optional<SignedDataParts> signedDataParts(std::string_view der) {
    auto info = DerReader(der).next(kDerSequence);
    if (!info) return std::nullopt;
    DerReader infoFields(info->content);
    auto type = infoFields.next(kDerObjectId);
    if (!type || type->content != kSignedDataOid) return std::nullopt;
    auto wrapper = infoFields.next(kDerContext0);
    auto signedData = wrapper ? DerReader(wrapper->content).next(kDerSequence) : std::nullopt;
    if (!signedData) return std::nullopt;
    DerReader fields(signedData->content);
    // The version, digest algorithms and encapsulated content are checked only for their tags and
    // then skipped.
    if (!fields.next(kDerInteger) || !fields.next(kDerSet) || !fields.next(kDerSequence)) return std::nullopt;
    SignedDataParts parts;
    std::optional<DerElement> element = fields.next();
    if (element && element->tag == kDerContext0) {
        DerReader certificates(element->content);
        // Certificates beyond kMaxCmsCertificates, and everything from the first element that is
        // not a sequence, are dropped.
        while (parts.certificates.size() < kMaxCmsCertificates) {
            auto certificate = certificates.next(kDerSequence);
            if (!certificate) break;
            parts.certificates.push_back(certificate->content);
        }
        element = fields.next();
    }
    readSigner(fields, element, parts);
    // Returned even when the signer could not be read, so the caller still learns that the bytes
    // are SignedData.
    return parts;
}

}  // namespace

CmsSigner readCmsSigner(std::string_view der) {
    CmsSigner result;
    std::optional<SignedDataParts> parts = signedDataParts(der);
    if (!parts) return result;
    result.signedData = true;
    std::optional<CertificateNames> chosen;
    for (std::string_view certificate : parts->certificates) {
        std::optional<CertificateNames> names = namesOf(certificate);
        // Every certificate is checked, and the last match is kept.
        if (names && names->issuer == parts->signerIssuer && names->serial == parts->signerSerial)
            chosen = names;
    }
    // With no match, a lone certificate is taken as the signer's.
    if (!chosen && parts->certificates.size() == 1) chosen = namesOf(parts->certificates.front());
    if (chosen) result.commonName = commonNameOf(chosen->subject);
    return result;
}

}  // namespace quillet
