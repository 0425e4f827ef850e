// Documents that already carry certificate signatures, signed by real
// tools: the copies quillet writes keep every signature valid for its
// revision, and a certification or a field lock refuses what it forbids.
#include <gtest/gtest.h>

#include <string>

#include "pdf/write/signature_permissions.h"
#include "support/pdfsig_check.h"
#include "support/signed_fixtures.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Wraps the CLI path in single quotes so that a path with spaces reaches the command as one word.
// The arguments are appended as given, so callers quote their own paths with quoted().
CommandResult runQuillet(const std::string& arguments) {
    return runCommand(std::string("'") + QUILLET_CLI + "' " + arguments);
}

class SignedDocuments : public ::testing::Test {
protected:
    // This uses folder_.path() while constructing, which works only because folder_ is declared
    // before identity_ and members are built in declaration order. The CN given here is the signer
    // name that info reports later.
    SignedDocuments() : identity_(folder_.path(), "/O=Quillet Tests/CN=Ada Signer") {}

    // Writes a signed form of the given shape into the folder and checks the fixture's own
    // signatures first. It uses EXPECT rather than ASSERT, so a bad fixture is reported as such
    // while the test still runs on to show what quillet did with it.
    fs::path written(const std::string& name, const SignatureShape& shape) {
        const fs::path path = folder_ / name;
        writeFile(path, signedForm(identity_, shape));
        EXPECT_TRUE(signaturesValid(path)) << "the fixture itself";
        return path;
    }

    // quillet sign IN -o OUT with the arguments; the result of the run.
    CommandResult sign(const fs::path& input, const fs::path& output, const std::string& arguments) {
        return runQuillet("sign " + testing_support::quoted(input) + " -o " +
                          testing_support::quoted(output) + " " + arguments);
    }

    // Keep this declared above identity_, whose constructor reads its path.
    TemporaryFolder folder_{"quillet-signed-documents"};
    SigningIdentity identity_;
};

}  // namespace

// The signature here is added by pdfsig rather than by the fixtures. Each copy gains bytes after
// the signed revision, so coversWholeFile turns false while the signature must still verify.
TEST_F(SignedDocuments, PdfsigSignatureSurvivesAnswersAndTheLock) {
    const fs::path form = folder_ / "form.pdf", signedPath = folder_ / "signed.pdf";
    ASSERT_EQ(runQuillet("sample -o " + testing_support::quoted(form)).exitCode, 0);
    // The NSS database must exist before pdfsig runs, since pdfsig signs with the key nicknamed
    // signer from it; the "sql:" prefix selects the SQLite form of an NSS database.
    identity_.makeNssDatabase();
    SigningIdentity::run("pdfsig -add-signature -nssdir " +
                         testing_support::quoted("sql:" + identity_.nssFolder().string()) +
                         " -nick signer -new-signature-field-name Witness " + testing_support::quoted(form) +
                         " " + testing_support::quoted(signedPath));
    // This is an ASSERT because every later check assumes a valid starting signature.
    ASSERT_TRUE(signaturesValid(signedPath));

    // The empty lock runs without locking. The value also names the copy, so the copies are
    // copy.pdf and copy--lock.pdf.
    for (const std::string lock : {"", "--lock"}) {
        SCOPED_TRACE(lock);
        const fs::path copy = folder_ / ("copy" + lock + ".pdf");
        // With an empty lock the argument string ends in a trailing space, which the command
        // ignores.
        const CommandResult result = sign(signedPath, copy, "--answer client_name='Ada L.' " + lock);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(signaturesValid(copy));
        const std::string info = runQuillet("info " + testing_support::quoted(copy)).output;
        // info prints JSON that is searched as text, so these substrings depend on the exact key
        // order and the absence of spaces.
        EXPECT_NE(info.find("\"field\":\"Witness\",\"signer\":\"Ada Signer\""), std::string::npos) << info;
        EXPECT_NE(info.find("\"coversWholeFile\":false"), std::string::npos) << info;
        // Locked, the answered field is drawn into the page; the signature stays a field.
        EXPECT_EQ(info.find("\"name\":\"client_name\"") == std::string::npos, !lock.empty()) << info;
        // This must hold in both runs: the lock flattens answered fields but never the signature
        // field.
        EXPECT_NE(info.find("\"name\":\"Witness\",\"kind\":\"signature\""), std::string::npos) << info;
    }
}

TEST_F(SignedDocuments, InfoListsTheSignatures) {
    // The shape's first member becomes the certification's docMdp value (2 here), and an empty
    // second member means no field lock. Nothing is appended after signing, so coversWholeFile
    // stays true.
    const fs::path certified = written("certified.pdf", {2, ""});
    const CommandResult result = runQuillet("info " + testing_support::quoted(certified));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(
        result.output.find("\"signatures\":[{\"field\":\"Approval\",\"signer\":\"Ada Signer\","
                           "\"time\":\"2026-12-16 12:00:00 +00:00\",\"subFilter\":\"adbe.pkcs7.detached\","
                           "\"coversWholeFile\":true,\"docMdp\":2,\"unreadable\":[]}]"),
        std::string::npos)
        << result.output;
}

TEST_F(SignedDocuments, CertificationAndFieldLockRefuseWhatTheyForbid) {
    // The messages come from the writer's own constants, so the comparison below is exact, newline
    // and all.
    const std::string noChanges = quillet::kCertifiedNoChanges, noItems = quillet::kCertifiedNoItems,
                      noLock = quillet::kCertifiedNoLock;
    const std::string lockedName = "The field \"Name\" is locked by a signature and cannot be changed.";
    // This lock covers only Name, which is why answering Notes and locking still succeed in the
    // last case.
    const std::string fieldLock = "/Action /Include /Fields [(Name)]";
    const struct {
        const char* name;
        SignatureShape shape;
        std::string arguments;
        std::string refusal;  // empty: the copy is written
    } cases[] = {
        {"P=1 answer", {1, ""}, "--answer Name=Ada", noChanges},
        {"P=1 item", {1, ""}, "--check 1:72,72", noChanges},
        {"P=2 answer", {2, ""}, "--answer Name=Ada --answer Notes=ok", ""},
        {"P=2 item", {2, ""}, "--answer Name=Ada --check 1:72,72", noItems},
        {"P=2 lock", {2, ""}, "--answer Name=Ada --lock", noLock},
        {"P=3 answer", {3, ""}, "--answer Name=Ada", ""},
        {"P=3 item", {3, ""}, "--cross 1:72,72", noItems},
        {"no certification, lock", {0, ""}, "--answer Name=Ada --check 1:72,72 --lock", ""},
        {"field lock, locked field", {0, fieldLock}, "--answer Name=Ada", lockedName},
        {"field lock, open field and the lock", {0, fieldLock}, "--answer Notes=ok --lock", ""},
    };
    // Each case gets its own in/out pair. index is incremented only in the output name, after the
    // input has used it, so in0 goes with out0, in1 with out1, and so on.
    int index = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const fs::path input = written("in" + std::to_string(index) + ".pdf", each.shape);
        const fs::path copy = folder_ / ("out" + std::to_string(index++) + ".pdf");
        const CommandResult result = sign(input, copy, each.arguments);
        // A refusal must exit 1, print nothing but the message and a newline, and leave no copy
        // behind.
        if (!each.refusal.empty()) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.output, each.refusal + "\n");
            EXPECT_FALSE(fs::exists(copy));
            continue;
        }
        // A written copy must keep the earlier signatures valid and be well formed to qpdf.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(signaturesValid(copy));
        EXPECT_TRUE(passesQpdfCheck(copy));
    }
}
