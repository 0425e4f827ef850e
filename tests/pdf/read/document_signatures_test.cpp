// Reading certificate signatures: who signed, when, what the byte range and
// the certification say, and every malformed piece noted, never thrown.
#include "pdf/read/document_signatures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pdf/read/field_catalogue.h"
#include "pdf/read/field_locks.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/signature_time.h"
#include "pdf_builder.h"
#include "support/signed_fixtures.h"

using namespace quillet;
using testing_support::SigningIdentity;
using testing_support::TemporaryFolder;

namespace {

// One page with text fields "Name" and "Notes" and the signature field
// "Approval" (object 5) whose value is object 6.
std::string formWithSignature(const std::string& value, const std::string& fieldExtra = "",
                              bool widget = true) {
    // Without a widget the signature field is left off the page's Annots, so only the AcroForm
    // Fields array reaches it.
    PdfBuilder b;
    const std::string annots = widget ? "/Annots [4 0 R 7 0 R 5 0 R]" : "/Annots [4 0 R 7 0 R]";
    // As a widget the field carries Rect and P and is merged with its annotation; otherwise it is
    // a bare field dictionary. Either way fieldExtra, such as a Lock entry, goes inside it.
    const std::string sigField = widget ? "<< /Type /Annot /Subtype /Widget /T (Approval) /FT /Sig /V 6 0 R "
                                          "/Rect [0 0 10 10] /P 3 0 R " +
                                              fieldExtra + ">>"
                                        : "<< /T (Approval) /FT /Sig /V 6 0 R " + fieldExtra + ">>";
    // Fields lists Name, Notes and then Approval, so lock tests can check that locking one text
    // field leaves the other alone.
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 7 0 R 5 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] " + annots + " >>")
        .object(4, "<< /Type /Annot /Subtype /Widget /T (Name) /FT /Tx /Rect [0 20 10 30] /P 3 0 R >>")
        .object(5, sigField)
        .object(6, value)
        .object(7, "<< /Type /Annot /Subtype /Widget /T (Notes) /FT /Tx /Rect [0 40 10 50] /P 3 0 R >>");
    return b.withXrefTable();
}

// Holds the fields after applyFieldLocks has changed them, beside the signature facts that drove
// the change.
struct Read {
    SignatureFacts facts;
    std::vector<FormField> fields;
};

// The order matters. readSignatures looks up signature fields among the collected fields, and
// applyFieldLocks needs both the fields and the facts to mark locked fields read-only.
Read readAll(const std::string& bytes) {
    auto document = parsePdf(bytes);
    Read read;
    read.fields = collectFields(*document);
    read.facts = readSignatures(*document, read.fields);
    applyFieldLocks(read.fields, read.facts);
    return read;
}

bool lists(const std::vector<std::string>& parts, const std::string& part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// Dereferences whatever find_if returns, so it is only called with the names "Name" and "Notes",
// which formWithSignature always builds.
const FormField& fieldNamed(const Read& read, const std::string& name) {
    return *std::find_if(read.fields.begin(), read.fields.end(),
                         [&](const FormField& field) { return field.fullName == name; });
}

// Every hand-built value is a detached PKCS#7 signature dictionary; the caller adds ByteRange,
// Contents or Reference.
std::string valueWith(const std::string& entries) {
    return "<< /Type /Sig /SubFilter /adbe.pkcs7.detached " + entries + " >>";
}

}  // namespace

// The fixture signs a real form, so signer, time, range and permission all come from an actual CMS
// signature.
TEST(DocumentSignatures, ReadsSignerTimeRangeAndCertification) {
    TemporaryFolder folder("quillet-signatures-read");
    SigningIdentity identity(folder.path(), "/O=Quillet Tests/CN=Ada Signer");
    // The 2 passed here comes back below both as the signature's docMdp and as the document-wide
    // docMdp.
    const std::string signedBytes = testing_support::signedForm(identity, {2, ""});
    const Read read = readAll(signedBytes);
    ASSERT_EQ(read.facts.signatures.size(), 1u);
    const DocumentSignature& signature = read.facts.signatures[0];
    EXPECT_EQ(signature.fieldName, "Approval");
    EXPECT_EQ(signature.signer, "Ada Signer");
    EXPECT_EQ(signature.signingTime, "2026-12-16 12:00:00 +00:00");
    EXPECT_EQ(signature.subFilter, "adbe.pkcs7.detached");
    EXPECT_TRUE(signature.coversWholeFile);
    EXPECT_EQ(signature.docMdp, 2);
    EXPECT_EQ(read.facts.docMdp, 2);
    EXPECT_TRUE(signature.unreadable.empty());

    // A revision appended after the signature leaves it covering less than the file.
    const std::string grown = signedBytes + "% a later revision\n";
    EXPECT_FALSE(readAll(grown).facts.signatures[0].coversWholeFile);
}

// Each case breaks one piece and expects a note naming that piece in the signature's unreadable
// list, with the signature still listed once.
TEST(DocumentSignatures, MalformedPiecesAreNotedNotThrown) {
    TemporaryFolder folder("quillet-signatures-bad");
    SigningIdentity nameless(folder.path(), "/O=No Common Name");
    // The certificate has no common name, so a CMS built from it parses but yields no signer name.
    // The signed text does not match the file, which these cases never check.
    const std::string cms = nameless.cmsSign("covered bytes");
    // Offsets 0 to 10 and 20 to 50 fit inside the built file, so the cases that use this range
    // fail on the part named, not on the range.
    const std::string range = "/ByteRange [0 10 20 30] ";
    const struct {
        const char* name;
        std::string value;
        std::string fieldExtra;
        const char* unreadable;
    } cases[] = {
        {"contents not CMS", valueWith(range + "/Contents <3082000102AABB>"), "", "the signature's contents"},
        {"contents cut short",
         valueWith(range + "/Contents <" + testing_support::hexOf(cms.substr(0, 60)) + ">"), "",
         "the signature's contents"},
        {"no contents", valueWith(range), "", "the signature's contents"},
        {"certificate without a common name",
         valueWith(range + "/Contents <" + testing_support::hexOf(cms) + "00000000>"), "",
         "the signer's name"},
        {"range past the end", valueWith("/ByteRange [0 10 20 999999] /Contents <00>"), "", "the byte range"},
        {"ranges overlapping", valueWith("/ByteRange [0 100 50 10] /Contents <00>"), "", "the byte range"},
        {"three numbers", valueWith("/ByteRange [0 10 20] /Contents <00>"), "", "the byte range"},
        {"negative offset", valueWith("/ByteRange [0 -10 20 10] /Contents <00>"), "", "the byte range"},
        {"unknown P",
         valueWith(range +
                   "/Contents <00> /Reference [<< /TransformMethod /DocMDP /TransformParams << /P 7 >> >>]"),
         "", "the certification's permission"},
        {"value not a dictionary", "(not a signature)", "", "the signature dictionary"},
        {"lock naming missing fields", valueWith(range + "/Contents <00>"),
         "/Lock << /Action /Include /Fields [(Ghost)] >> ",
         "fields the lock names that the form does not have"},
        {"lock of unknown action", valueWith(range + "/Contents <00>"), "/Lock << /Action /Some >> ",
         "the field lock"},
    };
    // ASSERT_NO_THROW wraps the whole read, so a throw from parsing, collecting fields, reading
    // signatures or applying locks all fail the case.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Read read;
        ASSERT_NO_THROW(read = readAll(formWithSignature(each.value, each.fieldExtra)));
        ASSERT_EQ(read.facts.signatures.size(), 1u);
        // lists checks membership only, because one malformed value may add more notes than the
        // one this case is about.
        EXPECT_TRUE(lists(read.facts.signatures[0].unreadable, each.unreadable));
    }
}

// A P of 0 is not a known permission, so the document-wide docMdp falls back to 2, the same value
// as the signed fixture above.
TEST(DocumentSignatures, UnknownPermissionCountsAsTheDefault) {
    const Read read = readAll(formWithSignature(
        valueWith("/Contents <00> /Reference [<< /TransformMethod /DocMDP /TransformParams << /P 0 >> >>]")));
    EXPECT_EQ(read.facts.docMdp, 2);
}

// Without a widget hasWidget is false, yet the field reached through Fields still counts as a
// signature.
TEST(DocumentSignatures, SignatureFieldWithoutWidgetIsStillListed) {
    const Read read = readAll(formWithSignature(valueWith("/Contents <00>"), "", false));
    ASSERT_EQ(read.facts.signatures.size(), 1u);
    EXPECT_FALSE(read.facts.signatures[0].hasWidget);
}

// All locks both fields; Include locks only the listed Name; Exclude locks every field except
// Name, which leaves Notes locked.
TEST(DocumentSignatures, FieldLocksMakeTheirFieldsReadOnly) {
    const struct {
        const char* lock;
        bool nameLocked, notesLocked;
    } cases[] = {
        {"/Action /All", true, true},
        {"/Action /Include /Fields [(Name)]", true, false},
        {"/Action /Exclude /Fields [(Name)]", false, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.lock);
        const Read read = readAll(
            formWithSignature(valueWith("/Contents <00>"), std::string("/Lock << ") + each.lock + " >> "));
        EXPECT_EQ(fieldNamed(read, "Name").lockedBySignature, each.nameLocked);
        // The lock also sets readOnly, so anything that checks readOnly alone treats locked fields
        // as read-only.
        EXPECT_EQ(fieldNamed(read, "Name").readOnly, each.nameLocked);
        EXPECT_EQ(fieldNamed(read, "Notes").lockedBySignature, each.notesLocked);
    }
}

// A signature field with no V is only a field: facts stay empty and yield no signature and no
// docMdp.
TEST(DocumentSignatures, UnsignedSignatureFieldsAreNotSignatures) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>")
        .object(4, "<< /Type /Annot /Subtype /Widget /T (Empty) /FT /Sig /Rect [0 0 10 10] /P 3 0 R >>");
    EXPECT_TRUE(readAll(b.withXrefTable()).facts.empty());
}

// Parts left out of a PDF date default to the first month, day and midnight. A Z becomes +00:00, a
// missing zone adds no offset, and text that is not a date comes back unchanged.
TEST(SignatureTime, PdfDatesBecomeReadable) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:20261216165534+01'00'", "2026-12-16 16:55:34 +01:00"},
        {"D:20261216165534Z", "2026-12-16 16:55:34 +00:00"},
        {"D:2026", "2026-01-01 00:00:00"},
        {"D:20261216-0530", "2026-12-16 00:00:00 -05:30"},
        {"yesterday", "yesterday"},
    };
    for (const auto& [pdf, readable] : cases) EXPECT_EQ(readableSignatureTime(pdf), readable) << pdf;
}
