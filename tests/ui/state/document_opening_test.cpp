/*
 * Drives EditingSession::openDocument through a fake engine and checks how each kind of file is
 * refused, when a password is asked for, and what an open keeps or resets. Each test builds a
 * fresh SessionFixture, may script the fake engine's facts or its open result first, then awaits
 * the returned future so the session's state is final before it is read. The refusal table holds
 * cases that each fail at a different step. The other tests cover how closely page sizes must
 * agree, protected documents, busy notifications, and what survives a failed or a successful
 * second open.
 */
#include <gtest/gtest.h>

#include "session/document_protection.h"
#include "session/open_with_engine.h"
#include "session_test_support.h"

using namespace quillet;
using testing_support::SessionFixture;

namespace {

// One row of the refusal table: the bytes to open, an optional script run on the fake engine
// before opening, an optional password and the exact sentence the session must show.
struct RefusalCase {
    const char* name;
    std::string bytes;
    std::function<void(testing_support::FakeEngine&)> script;
    std::optional<std::string> password;
    std::string message;
};

// Builds the table anew for each run; the later rows all open the same readable A4 page, so only
// the engine script decides which step fails.
std::vector<RefusalCase> refusals() {
    const std::string a4 = testing_support::a4Page();
    // With opens false the fake engine refuses the bytes as it would a damaged file; no /Encrypt
    // marker is present, so no password is asked for.
    auto unopenable = [](testing_support::FakeEngine& engine) { engine.opens = false; };
    return {
        {"one byte over the limit",
         std::string(kDocumentSizeLimit + 1, '%'),
         {},
         {},
         "Choose a PDF smaller than 50 MB."},
        {"empty", "", {}, {}, "The PDF file is empty."},
        {"byte-order mark first", "\xEF\xBB\xBF" + a4, {}, {}, "This file is not a PDF."},
        {"damaged",
         a4,
         unopenable,
         {},
         "This PDF could not be opened. It may be damaged or need a password."},
        {"too many pages",
         a4,
         [](auto& engine) { engine.facts.pageCount = 501; },
         {},
         "This PDF has 501 pages. Up to 500 pages are supported."},
        {"protected without permissions",
         a4,
         [](auto& engine) {
             // Only the last two facts differ from the fixture's default of -1 and 0; with 3 and 4
             // the session refuses changes, whereas the protected-document test below is accepted
             // with 3 and 256.
             engine.facts = {1, {{595, 842}}, 3, 4};
         },
         {},
         "The author of this PDF does not allow changes to it."},
        {"engines disagree by 1.5 points",
         a4,
         [](auto& engine) {
             // The reader finds 595 points wide while the engine reports 596.5; a gap of 1.5 is
             // refused, while SizesOneApartStillAgree shows a gap of 1 passes.
             engine.facts.pageSizes = {{596.5, 842}};
         },
         {},
         "This PDF has an unusual page layout that cannot be edited safely."},
        {"a page the reader lacks",
         a4,
         [](auto& engine) {
             // The engine claims two pages while the bytes hold only one, so the second engine
             // page has nothing in the reader to match.
             engine.facts = {2, {{595, 842}, {595, 842}}, -1, 0};
         },
         {},
         "This PDF has an unusual page layout that cannot be edited safely."},
    };
}

// Each row gets a fresh fixture so no engine script or earlier refusal leaks into the next, and
// the row's name is streamed into every expectation to show which one failed.
TEST(DocumentOpeningTest, RefusesWithTheMessageOfTheFirstFailingStep) {
    for (const RefusalCase& c : refusals()) {
        SessionFixture fixture;
        // Rows without a script keep the fixture's default one-page A4 facts.
        if (c.script) c.script(*fixture.engine);
        testing_support::awaitFuture(fixture.session.openDocument(FileBytes(c.bytes), "x.pdf", c.password));
        EXPECT_EQ(fixture.session.errorMessage(), QString::fromStdString(c.message)) << c.name;
        EXPECT_FALSE(fixture.session.document()) << c.name;
        EXPECT_FALSE(fixture.session.pendingPassword()) << c.name;
        // The session must have left its busy state; the close count below allows one fewer close
        // only for the damaged row, whose recorded open attempt produced no document to close.
        EXPECT_FALSE(fixture.session.busy()) << c.name;
        // Whatever the engine opened is closed again.
        EXPECT_EQ(fixture.engine->closed.size(),
                  fixture.engine->openedBytes.size() - (c.message.starts_with("This PDF could not") ? 1 : 0))
            << c.name;
    }
}

// The size check comes before the engine, so the fake engine records no bytes at all for an
// oversized file.
TEST(DocumentOpeningTest, OneByteOverTheLimitIsRefusedBeforeTheEngineSeesIt) {
    SessionFixture fixture;
    fixture.open(std::string(kDocumentSizeLimit + 1, '%'));
    EXPECT_TRUE(fixture.engine->openedBytes.empty());
}

// The header passes, but the real reader finds nothing behind it; its own error text must follow
// the fixed prefix.
TEST(DocumentOpeningTest, ReportsTheReadersMessageAfterItsPrefix) {
    SessionFixture fixture;
    fixture.open("%PDF-1.7\nnothing here at all\n");
    ASSERT_TRUE(fixture.session.errorMessage());
    EXPECT_TRUE(fixture.session.errorMessage()->startsWith("This PDF cannot be edited: "))
        << fixture.session.errorMessage()->toStdString();
    // sizeof counts the terminating zero, so the 27-character prefix gives 28, and a size above 28
    // proves at least two characters of the reader's text follow it.
    EXPECT_GT(fixture.session.errorMessage()->size(), qsizetype(sizeof("This PDF cannot be edited: ")));
}

// The translator wraps every sentence in brackets, which shows what went through it: the session's
// own refusals do, but the prefixed reader message does not.
TEST(DocumentOpeningTest, TranslatesItsOwnSentencesButNotTheReaders) {
    auto engine = std::make_shared<testing_support::FakeEngine>();
    engine->facts = {1, {{595, 842}}, -1, 0};
    EditingSession session(SessionServices{engine, testing_support::publicSansBytes,
                                           [](const QString& text) { return "[" + text + "]"; }});
    testing_support::awaitFuture(
        session.openDocument(FileBytes(std::string(kDocumentSizeLimit + 1, '%')), "a.pdf", std::nullopt));
    EXPECT_EQ(session.errorMessage(), "[Choose a PDF smaller than 50 MB.]");
    // A width of 600 against the reader's 595 is 5 points apart, far past the tolerance, so the
    // layout sentence comes back translated.
    engine->facts.pageSizes = {{600, 842}};
    testing_support::awaitFuture(
        session.openDocument(FileBytes(testing_support::a4Page()), "a.pdf", std::nullopt));
    EXPECT_EQ(session.errorMessage(), "[This PDF has an unusual page layout that cannot be edited safely.]");
    testing_support::awaitFuture(
        session.openDocument(FileBytes("%PDF-1.7\nnothing\n"), "a.pdf", std::nullopt));
    ASSERT_TRUE(session.errorMessage());
    EXPECT_TRUE(session.errorMessage()->startsWith("This PDF cannot be edited: "));
}

// The engine cannot open the bytes, but the /Encrypt marker in them makes the session ask for a
// password instead of reporting damage.
TEST(DocumentOpeningTest, AFileThatLooksEncryptedAsksForAPassword) {
    SessionFixture fixture;
    fixture.engine->opens = false;
    const std::string damaged = testing_support::a4Page() + "% /Encrypt\n";
    fixture.open(damaged, "locked.pdf");
    ASSERT_TRUE(fixture.session.pendingPassword());
    EXPECT_EQ(fixture.session.pendingPassword()->bytes.view(), damaged);
    EXPECT_EQ(fixture.session.pendingPassword()->fileName, "locked.pdf");
    EXPECT_FALSE(fixture.session.pendingPassword()->refusal) << "nothing tried yet";
    EXPECT_FALSE(fixture.session.errorMessage());
    EXPECT_FALSE(fixture.session.busy());

    fixture.session.dropPendingPassword();
    EXPECT_FALSE(fixture.session.pendingPassword());
}

// A wrong password keeps the file's bytes and name in the request and attaches the refusal
// sentence; a second openDocument call with the right password then opens the file and clears the
// request.
TEST(DocumentOpeningTest, AWrongPasswordKeepsTheRequestForAnotherTry) {
    SessionFixture fixture;
    fixture.engine->userPassword = "right";
    const std::string locked = testing_support::a4Page() + "% /Encrypt\n";
    testing_support::awaitFuture(fixture.session.openDocument(FileBytes(locked), "locked.pdf", "wrong"));
    ASSERT_TRUE(fixture.session.pendingPassword());
    EXPECT_EQ(fixture.session.pendingPassword()->refusal, "This PDF could not be opened with that password.");
    EXPECT_EQ(fixture.session.pendingPassword()->bytes.view(), locked);
    EXPECT_FALSE(fixture.session.errorMessage()) << "the password dialog shows the sentence";
    EXPECT_FALSE(fixture.session.document());

    testing_support::awaitFuture(fixture.session.openDocument(FileBytes(locked), "locked.pdf", "right"));
    EXPECT_TRUE(fixture.session.document());
    EXPECT_FALSE(fixture.session.pendingPassword());
}

// An empty file name falls back to document.pdf, and documentBytes holds exactly the bytes that
// were given.
TEST(DocumentOpeningTest, OpensWithThePasswordAndKeepsTheDocumentsBytes) {
    SessionFixture fixture;
    fixture.engine->userPassword = "secret";
    const std::string bytes = testing_support::a4Page();
    testing_support::awaitFuture(fixture.session.openDocument(FileBytes(bytes), "", "secret"));
    ASSERT_TRUE(fixture.session.document());
    EXPECT_EQ(fixture.session.fileName(), "document.pdf");
    EXPECT_EQ(fixture.session.documentBytes()->view(), bytes);
    EXPECT_FALSE(fixture.session.errorMessage());
}

// Each dimension is 1 point off the reader's 595 by 842, which is still within the tolerance.
TEST(DocumentOpeningTest, SizesOneApartStillAgree) {
    SessionFixture fixture;
    fixture.engine->facts.pageSizes = {{596, 841}};
    fixture.openA4();
    EXPECT_TRUE(fixture.session.document());
    EXPECT_FALSE(fixture.session.errorMessage());
}

// With these last two facts the file counts as protected but open to changes, so the session swaps
// in the engine's copy without security, reports wasProtected and shows the protection notice.
TEST(DocumentOpeningTest, AProtectedDocumentThatAllowsChangesIsEditedWithoutItsProtection) {
    SessionFixture fixture;
    const std::string unprotected = testing_support::a4Page();
    fixture.engine->facts = {1, {{595, 842}}, 3, 256};
    fixture.engine->copyWithoutSecurityBytes = unprotected;
    // The reopened copy reports what the engine sees in it: no security.
    fixture.open(testing_support::a4Page() + "%protected\n");
    ASSERT_TRUE(fixture.session.document()) << fixture.session.errorMessage()->toStdString();
    EXPECT_TRUE(fixture.session.wasProtected());
    EXPECT_EQ(fixture.session.documentBytes()->view(), unprotected);
    EXPECT_EQ(fixture.session.noticeMessage(), QString(kProtectedNotice));
}

// openDocument emits changed once when it turns busy and once when it finishes; the busy flag is
// recorded at each.
TEST(DocumentOpeningTest, ShowsBusyWhileOpeningAndNotifiesAtStartAndEnd) {
    SessionFixture fixture;
    std::vector<bool> busyAtEachChange;
    QObject::connect(&fixture.session, &EditingSession::changed, &fixture.session,
                     [&] { busyAtEachChange.push_back(fixture.session.busy()); });
    fixture.openA4();
    EXPECT_EQ(busyAtEachChange, (std::vector<bool>{true, false}));
}

// A failed open must leave the earlier document, its name and its placed item in place, and must
// not close that document in the engine.
TEST(DocumentOpeningTest, AFailedOpenLeavesThePreviousDocumentAndItsEdits) {
    SessionFixture fixture;
    fixture.openA4();
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::check, 10, 10));
    const auto previous = session.document();

    fixture.engine->opens = false;
    fixture.open(testing_support::a4Page(), "other.pdf");
    EXPECT_EQ(session.document(), previous);
    EXPECT_EQ(session.fileName(), "contract.pdf");
    EXPECT_EQ(session.items().size(), 1u);
    EXPECT_TRUE(session.errorMessage());
    EXPECT_TRUE(fixture.engine->closed.empty()) << "the open document stays open";

    fixture.engine->opens = true;
    fixture.engine->userPassword = "pw";
    // With a user password set and none supplied, this open ends in a password request; cancelling
    // it must again leave the earlier document and its item alone.
    fixture.open(testing_support::a4Page() + "/Encrypt", "locked.pdf");
    ASSERT_TRUE(session.pendingPassword());
    session.dropPendingPassword();
    EXPECT_EQ(session.document(), previous) << "cancelling the password leaves it untouched";
    EXPECT_EQ(session.items().size(), 1u);
}

// Run-wide settings (drawings and their remember flag, date style, answer lock and the item id
// counter) outlive a document switch. Page, items, answers, undo history, selection and armed tool
// are reset.
TEST(DocumentOpeningTest, OpeningAnotherDocumentKeepsOnlyWhatBelongsToTheRun) {
    SessionFixture fixture;
    fixture.engine->facts = {2, {{595, 842}, {595, 842}}, -1, 0};
    fixture.open(testing_support::documentWithPages(
        {{"/MediaBox [0 0 595 842]", ""}, {"/MediaBox [0 0 595 842]", ""}}));
    EditingSession& session = fixture.session;
    session.setDrawing(ItemKind::signature, testing_support::drawingWithAspect(3), true);
    session.setDateStyle(DateStyle::iso);
    session.setLockAnswers(true);
    session.goToPage(1);
    session.armTool(ItemKind::check);
    ASSERT_TRUE(session.addItem(ItemKind::check, 10, 10));
    FormField field;
    field.fullName = "name";
    session.setAnswer(field, "Ada");
    const int64_t next = session.nextItemId();

    // The facts are changed to one page so they agree with the second file's single page.
    fixture.engine->facts = {1, {{595, 842}}, -1, 0};
    fixture.open(testing_support::a4Page(), "second.pdf");
    EXPECT_EQ(fixture.engine->closed, std::vector<DocumentId>{1}) << "the first document is closed";
    EXPECT_EQ(session.fileName(), "second.pdf");
    EXPECT_EQ(session.currentPage(), 0);
    EXPECT_TRUE(session.items().empty());
    EXPECT_EQ(session.changedCount(), 0);
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.selectedItemId(), std::nullopt);
    EXPECT_EQ(session.armedKind(), std::nullopt);
    EXPECT_TRUE(session.drawings().signature());
    EXPECT_TRUE(session.drawings().rememberOnDevice());
    EXPECT_EQ(session.drawings().dateStyle(), DateStyle::iso);
    EXPECT_TRUE(session.lockAnswers());
    ASSERT_TRUE(session.addItem(ItemKind::cross, 10, 10));
    EXPECT_EQ(session.items().back().id, next) << "item ids keep counting";
}

}  // namespace
