#pragma once

// Signed and certified PDFs made with real tools: openssl makes a
// self-signed certificate and the CMS signatures, certutil and pk12util put
// it in an NSS database for pdfsig, which signs a form itself; certified
// documents and field locks, which pdfsig cannot make, are written here and
// signed with openssl.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/test_files.h"

namespace testing_support {

// What a written signature carries beyond the signature itself.
struct SignatureShape {
    int docMdp = 0;           // 0: no certification; else P of a DocMDP reference
    std::string lockEntries;  // the signature field's Lock, say "/Action /Include /Fields [(Name)]"
};

// A certificate, its key and an NSS database holding both, in one folder.
class SigningIdentity {
public:
    SigningIdentity(const std::filesystem::path& folder, const std::string& subject) : folder_(folder) {
        run("openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -keyout " + testing_support::quoted(key()) +
            " -out " + testing_support::quoted(certificate()) + " -subj " + testing_support::quoted(subject));
    }

    std::filesystem::path key() const { return folder_ / "key.pem"; }
    std::filesystem::path certificate() const { return folder_ / "cert.pem"; }
    std::filesystem::path nssFolder() const { return folder_ / "nss"; }

    // The NSS database pdfsig signs with, the identity under the nickname "signer".
    void makeNssDatabase() const {
        std::filesystem::create_directories(nssFolder());
        const std::string db = "sql:" + nssFolder().string();
        run("certutil -N -d " + testing_support::quoted(db) + " --empty-password");
        run("openssl pkcs12 -export -in " + testing_support::quoted(certificate()) + " -inkey " +
            testing_support::quoted(key()) + " -out " + testing_support::quoted(folder_ / "id.p12") +
            " -passout pass:pw -name signer");
        run("pk12util -i " + testing_support::quoted(folder_ / "id.p12") + " -d " +
            testing_support::quoted(db) + " -W pw");
    }

    // A detached CMS SignedData over the bytes, DER-encoded.
    std::string cmsSign(const std::string& bytes) const {
        writeFile(folder_ / "covered.bin", bytes);
        run("openssl cms -sign -binary -outform DER -in " + testing_support::quoted(folder_ / "covered.bin") +
            " -signer " + testing_support::quoted(certificate()) + " -inkey " +
            testing_support::quoted(key()) + " -out " + testing_support::quoted(folder_ / "cms.der"));
        return readFile(folder_ / "cms.der");
    }

    static void run(const std::string& command) {
        CommandResult result = runCommand(command);
        if (result.exitCode != 0) throw std::runtime_error(command + " failed:\n" + result.output);
    }

private:
    std::filesystem::path folder_;
};

// The bytes of the signature's Contents, at most this many.
constexpr size_t kSignatureRoom = 8192;

inline std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// A one-page form with text fields "Name" and "Notes" and a signature field
// "Approval" holding a signature over the whole file.
inline std::string signedForm(const SigningIdentity& identity, const SignatureShape& shape) {
    const std::string reference =
        shape.docMdp ? "/Reference [<< /Type /SigRef /TransformMethod /DocMDP /TransformParams << /Type "
                       "/TransformParams /P " +
                           std::to_string(shape.docMdp) + " /V /1.2 >> >>] "
                     : std::string();
    const std::string perms = shape.docMdp ? " /Perms << /DocMDP 6 0 R >>" : "";
    const std::string lock =
        shape.lockEntries.empty() ? "" : " /Lock << /Type /SigFieldLock " + shape.lockEntries + " >>";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 7 0 R 5 0 R] /SigFlags 3 >>" + perms +
            " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 7 0 R 5 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /T (Name) /FT /Tx /DA (/Helv 12 Tf 0 g) /Rect [100 700 300 720] /P "
        "3 0 R >>",
        "<< /Type /Annot /Subtype /Widget /T (Approval) /FT /Sig /V 6 0 R /F 4 /Rect [100 600 300 640] /P 3 "
        "0 R" +
            lock + " >>",
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /M (D:20261216120000+00'00') " +
            reference + "/ByteRange [0 0000000000 0000000000 0000000000] /Contents <" +
            std::string(kSignatureRoom * 2, '0') + "> >>",
        "<< /Type /Annot /Subtype /Widget /T (Notes) /FT /Tx /DA (/Helv 12 Tf 0 g) /Rect [100 650 300 670] "
        "/P 3 0 R >>",
    };
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::string xref = "xref\n0 8\n0000000000 65535 f\r\n";
    for (int i = 0; i < 7; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", out.size());
        xref += line;
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xrefAt = out.size();
    out += xref + "trailer\n<< /Size 8 /Root 1 0 R >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";

    const size_t gapStart = out.find("/Contents <") + std::string("/Contents ").size();
    const size_t gapEnd = out.find('>', gapStart) + 1;
    char range[64];
    std::snprintf(range, sizeof range, "0 %010zu %010zu %010zu", gapStart, gapEnd, out.size() - gapEnd);
    out.replace(out.find("0 0000000000 0000000000 0000000000"), std::string(range).size(), range);
    const std::string hex = hexOf(identity.cmsSign(out.substr(0, gapStart) + out.substr(gapEnd)));
    if (hex.size() > kSignatureRoom * 2) throw std::runtime_error("the signature does not fit");
    out.replace(gapStart + 1, hex.size(), hex);
    return out;
}

}  // namespace testing_support
