// Permissions are ours to enforce; a protected document that allows changes
// is replaced by its copy without security.
#include "session/document_protection.h"

#include <gtest/gtest.h>

#include "fake_engine.h"
#include "future_outcome.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/pdf_errors.h"
#include "session/open_with_engine.h"
#include "session/pdfium_engine.h"
#include "session_fixtures.h"
#include "support/test_files.h"

using namespace quillet;
using testing_support::failureOf;
using testing_support::FakeEngine;

namespace {

const std::string kNotAllowed = "DocumentError: The author of this PDF does not allow changes to it.";

// Bits 8, 32 and 256 are modify, annotate and fill. Any one of them allows changes, and every
// other bit together allows none.
TEST(DocumentProtection, AnyOfTheModifyAnnotateAndFillBitsAllowsChanges) {
    struct Case {
        uint32_t permissions;
        bool allowed;
    };
    const Case cases[] = {
        {0, false},
        {8, true},
        {32, true},
        {256, true},
        {4 | 16 | 1024 | 2048, false},
        {0xFFFFFFFF, true},
        {0xFFFFFFFFu & ~(8u | 32u | 256u), false},
    };
    for (const auto& c : cases) EXPECT_EQ(allowsChanges(c.permissions), c.allowed) << c.permissions;

    // Revision 2 has no fill-in bit: P = -64 (bits 7 to 32 set, 1 to 6 clear)
    // forbids every change there.
    const auto minus64 = static_cast<uint32_t>(-64);
    // -64 sets bit 9 (256) but clears bits 4 and 6 (8 and 32). Revision 2 ignores bit 9, so the
    // answer is false there and true at revision 3.
    EXPECT_FALSE(allowsChanges(minus64, 2));
    EXPECT_TRUE(allowsChanges(minus64, 3));
    EXPECT_TRUE(allowsChanges(8, 2));
    EXPECT_TRUE(allowsChanges(32, 2));
}

// Opens with the document size limit and blocks for the result, so a failed open throws here.
std::shared_ptr<EngineDocument> opened(const std::shared_ptr<PdfEngine>& engine, const std::string& bytes,
                                       std::optional<std::string> password = std::nullopt) {
    return openWithEngine(engine, bytes, kDocumentSizeLimit, std::move(password)).result();
}

TEST(DocumentProtection, UnprotectedDocumentIsKeptWithItsBytes) {
    auto engine = std::make_shared<FakeEngine>();
    auto document = opened(engine, "%PDF-original");
    // An unprotected document keeps its engine document and bytes as they are, and nothing is
    // closed.
    EditableDocument editable = prepareForEditing(document, std::string("%PDF-original")).result();
    EXPECT_EQ(editable.document, document);
    EXPECT_EQ(editable.bytes.view(), "%PDF-original");
    EXPECT_FALSE(editable.wasProtected);
    EXPECT_TRUE(engine->closed.empty());
}

TEST(DocumentProtection, ProtectedDocumentWithoutPermissionIsClosedAndRefused) {
    auto engine = std::make_shared<FakeEngine>();
    engine->facts.securityRevision = 6;
    engine->facts.permissions = 4 | 16;  // print, copy
    EXPECT_EQ(failureOf(prepareForEditing(opened(engine, "%PDF-locked"), std::string("%PDF-locked"))),
              kNotAllowed);
    // A refused document is closed, not left open in the engine.
    EXPECT_EQ(engine->closed, std::vector<DocumentId>{1});
}

// The engine writes a copy without security. That copy is opened as a second document and the
// original is closed.
TEST(DocumentProtection, ProtectedDocumentThatAllowsChangesIsReplacedByItsCopy) {
    auto engine = std::make_shared<FakeEngine>();
    engine->facts.securityRevision = 4;
    engine->facts.permissions = 256;
    engine->copyWithoutSecurityBytes = "%PDF-copy";
    EditableDocument editable =
        prepareForEditing(opened(engine, "%PDF-locked", "pw"), std::string("%PDF-locked")).result();
    EXPECT_TRUE(editable.wasProtected);
    EXPECT_EQ(editable.bytes.view(), "%PDF-copy");
    EXPECT_EQ(editable.document->id(), 2u);
    // The order of opens shows the copy is opened only after the protected original.
    EXPECT_EQ(engine->openedBytes, (std::vector<std::string>{"%PDF-locked", "%PDF-copy"}));
    // The original needed "pw", but the copy is opened with no password at all.
    EXPECT_EQ(engine->passwordsTried.back(), std::nullopt) << "the copy opens without a password";
    EXPECT_EQ(engine->closed, std::vector<DocumentId>{1});
}

// The engine is given no copy bytes here, so writing the copy fails. The failure is an internal
// message, and the original is still closed.
TEST(DocumentProtection, ACopyThatCannotBeWrittenIsAnInternalError) {
    auto engine = std::make_shared<FakeEngine>();
    engine->facts.securityRevision = 4;
    engine->facts.permissions = 8;
    EXPECT_EQ(failureOf(prepareForEditing(opened(engine, "%PDF-locked"), std::string("%PDF-locked"))),
              "internal: PDFium could not write the document without its security");
    EXPECT_EQ(engine->closed, std::vector<DocumentId>{1});
}

// Files encrypted by qpdf, opened by PDFium.
class ProtectedFiles : public ::testing::Test {
protected:
    // Skipping in SetUp skips every test of this fixture when PDFium is not available.
    void SetUp() override { SKIP_WITHOUT_PDFIUM(); }

    // Writes a plain one-page file, then has qpdf encrypt it with the given user password, owner
    // password and key length. Each call overwrites the same two paths in the fixture's folder.
    std::string encrypted(const std::string& qpdfOptions, const std::string& generalOptions = "") {
        testing_support::writeFile(folder_ / "plain.pdf",
                                   testing_support::onePage("", "/MediaBox [0 0 300 400]"));
        auto result = testing_support::runCommand("qpdf " + generalOptions + " --encrypt " + qpdfOptions +
                                                  " -- " + testing_support::quoted(folder_ / "plain.pdf") +
                                                  " " + testing_support::quoted(folder_ / "locked.pdf"));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return testing_support::readFile(folder_ / "locked.pdf");
    }

    testing_support::TemporaryFolder folder_{"quillet-protection"};
};

TEST_F(ProtectedFiles, PermissionsDecideWhetherTheCopyWithoutSecurityIsMade) {
    struct Case {
        const char* modify;
        bool allowed;
    };
    const Case cases[] = {{"none", false}, {"form", true}, {"annotate", true}, {"all", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modify);
        // A 256-bit key gives security revision 6, as the loop asserts. Only --modify changes from
        // case to case.
        const std::string bytes = encrypted("'' owner 256 --modify=" + std::string(c.modify));
        auto document = opened(pdfiumEngine(), bytes);
        EXPECT_TRUE(document->isProtected());
        EXPECT_EQ(document->securityRevision(), 6);
        auto preparing = prepareForEditing(document, bytes);
        if (!c.allowed) {
            EXPECT_EQ(failureOf(preparing), kNotAllowed);
            continue;
        }
        EditableDocument editable = preparing.result();
        EXPECT_TRUE(editable.wasProtected);
        EXPECT_FALSE(editable.document->isProtected());
        EXPECT_EQ(editable.document->pageSizes().size(), 1u);
        // Our reader refuses the original as encrypted but reads the copy, so the copy really
        // carries no security.
        EXPECT_THROW(parsePdf(bytes), PdfEncryptedError);
        EXPECT_NO_THROW(parsePdf(editable.bytes)) << "the copy without security reads with our own reader";
    }
}

// A 40-bit key means revision 2, where only the modify and annotate bits count. qpdf writes such
// keys only with --allow-weak-crypto.
TEST_F(ProtectedFiles, FortyBitFileThatForbidsChangesIsRefused) {
    const std::string bytes = encrypted("'' owner 40 --modify=n --annotate=n", "--allow-weak-crypto");
    auto document = opened(pdfiumEngine(), bytes);
    EXPECT_EQ(document->securityRevision(), 2);
    EXPECT_EQ(failureOf(prepareForEditing(document, bytes)), kNotAllowed);

    // The same weak encryption with annotation allowed is accepted and replaced by its copy.
    const std::string annotatable = encrypted("'' owner 40 --modify=n --annotate=y", "--allow-weak-crypto");
    EXPECT_TRUE(prepareForEditing(opened(pdfiumEngine(), annotatable), annotatable).result().wasProtected);
}

TEST_F(ProtectedFiles, UserPasswordIsAskedForOnlyWhenNeeded) {
    const std::string bytes = encrypted("user owner 256");
    struct Case {
        const char* name;
        std::optional<std::string> password;
        std::string failure;
    };
    // The user password and the owner password both open the file. A wrong password and no
    // password fail with different sentences, and an opened document still reports itself
    // protected.
    const Case cases[] = {
        {"right user password", "user", ""},
        {"owner password", "owner", ""},
        {"wrong password", "guess", "DocumentError: This PDF could not be opened with that password."},
        {"no password", std::nullopt,
         "DocumentError: This PDF could not be opened. It may be damaged or need a password."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto opening = openWithEngine(pdfiumEngine(), bytes, kDocumentSizeLimit, c.password);
        EXPECT_EQ(failureOf(opening), c.failure);
        if (c.failure.empty()) {
            EXPECT_TRUE(opening.result()->isProtected());
        }
    }
}

}  // namespace
