/*
 * Tests EditingSession::produceSignedCopy against a fake engine: the produced bytes, the busy
 * state seen through changed signals, the SaveCheck kept in lastCheck, the unsaved-changes flag
 * and the undo stack. Most tests open a one-page form with one text field through SavingFixture,
 * make edits and await the returned future, which yields the copy's bytes or nullopt with
 * errorMessage set. The edits count as saved only when signedCopyWritten follows a produced copy;
 * signedCopyDropped leaves them unsaved. A failed read-back carries kCheckFailedPrefix and keeps
 * the previous check, while other pipeline errors are shown as they are.
 */
#include <gtest/gtest.h>

#include <QPromise>

#include "errors/user_message_error.h"
#include "session/signed_copy_check.h"
#include "session_test_support.h"

using namespace quillet;
using testing_support::awaitFuture;
using testing_support::SessionFixture;

namespace {

// One A4 page with the text field "name" holding "Ada".
std::string formDocument() {
    // These bytes are also the prefix every produced copy must start with, because the copy is
    // written as an incremental update.
    return testing_support::a4Page(
        "/AcroForm << /Fields [6 0 R] >>",
        {"<< /FT /Tx /T (name) /V (Ada) /Type /Annot /Subtype /Widget /Rect [10 10 200 30] /P 4 0 R >>"});
}

// Starts the save and runs the event loop until it ends. The result is the copy's bytes, or
// nullopt when producing or checking failed.
std::optional<std::string> produce(EditingSession& session) {
    auto future = session.produceSignedCopy();
    awaitFuture(future);
    return future.result();
}

// Opening in the constructor gives every test one field holding "Ada" and no unsaved changes.
struct SavingFixture : SessionFixture {
    SavingFixture() {
        open(formDocument());
        EXPECT_TRUE(session.document());
        EXPECT_EQ(session.fields().size(), 1u);
    }
};

TEST(SignedCopyProductionTest, WritesAndChecksTheCopy) {
    SavingFixture fixture;
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    session.setAnswer(session.fields()[0], "Grace");

    std::vector<bool> busyAtEachChange;
    // Records busy() at each changed signal. The expected {true, false} therefore means the save
    // emits exactly two notifications: one on entering busy and one on leaving it.
    QObject::connect(&session, &EditingSession::changed, &session,
                     [&] { busyAtEachChange.push_back(session.busy()); });
    std::optional<std::string> bytes = produce(session);
    ASSERT_TRUE(bytes) << session.errorMessage().value_or("").toStdString();
    EXPECT_TRUE(bytes->starts_with(formDocument())) << "an incremental update of the opened bytes";
    EXPECT_EQ(busyAtEachChange, (std::vector<bool>{true, false}));
    // lastCheck holds the counts read back from the copy: one page, the one check mark and the one
    // form field.
    ASSERT_TRUE(session.lastCheck());
    EXPECT_EQ(session.lastCheck()->pages, 1);
    EXPECT_EQ(session.lastCheck()->items, 1);
    EXPECT_EQ(session.lastCheck()->fields, 1);
    EXPECT_FALSE(session.errorMessage());
    EXPECT_EQ(session.items().size(), 1u) << "saving keeps the edits";
    ASSERT_TRUE(session.canUndo());

    // Undo keeps the check, but setLockAnswers drops it.
    session.undo();
    EXPECT_TRUE(session.lastCheck()) << "an undo keeps the check";
    session.setLockAnswers(true);
    EXPECT_FALSE(session.lastCheck()) << "switching the lock drops it";
}

TEST(SignedCopyProductionTest, UndoAndRedoTakeItemsAndAnswersTogether) {
    SavingFixture fixture;
    EditingSession& session = fixture.session;
    const FormField name = session.fields()[0];
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    session.setAnswer(name, "Grace");
    // The repeated answer and the move add no step of their own. The count of two shows this, and
    // so does the first undo reverting the answer rather than the move.
    session.setAnswer(name, "Grace");  // the same answer again is no step
    session.moveItem(session.items().back().id, 5, 0);
    EXPECT_EQ(session.undoStack().size(), 2u);

    session.undo();
    EXPECT_EQ(session.currentValue(name), "Ada");
    EXPECT_EQ(session.items().size(), 1u) << "the answer went back, the mark stays";
    session.undo();
    EXPECT_TRUE(session.items().empty());
    EXPECT_FALSE(session.canUndo());
    // Two redos replay both steps in order, leaving nothing more to redo.
    session.redo();
    session.redo();
    EXPECT_EQ(session.currentValue(name), "Grace");
    EXPECT_EQ(session.items().size(), 1u);
    EXPECT_FALSE(session.canRedo());

    session.undo();
    // A new edit after an undo clears what could have been redone.
    session.setAnswer(name, "Lin");
    EXPECT_FALSE(session.canRedo()) << "a new change forgets what was undone";
}

TEST(SignedCopyProductionTest, OnlyAWrittenCopySavesTheEditsAndADroppedOneLeavesTheCardAsItWas) {
    SavingFixture fixture;
    EditingSession& session = fixture.session;
    EXPECT_FALSE(session.hasUnsavedChanges()) << "nothing done yet";
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    EXPECT_TRUE(session.hasUnsavedChanges());

    ASSERT_TRUE(produce(session));
    // Dropping a produced copy puts lastCheck back as it was before that save, which here is
    // empty, and the edits stay unsaved.
    session.signedCopyDropped();
    EXPECT_FALSE(session.lastCheck()) << "no check was shown before";
    EXPECT_TRUE(session.hasUnsavedChanges());

    ASSERT_TRUE(produce(session));
    // Only signedCopyWritten marks the current state as saved.
    session.signedCopyWritten();
    EXPECT_FALSE(session.hasUnsavedChanges());

    session.setAnswer(session.fields()[0], "Grace");
    ASSERT_TRUE(produce(session));
    session.signedCopyDropped();
    // The answer made after the written copy already cleared that copy's check, so dropping the
    // new copy has nothing to restore.
    EXPECT_FALSE(session.lastCheck()) << "the change after the written copy dropped its check";
    EXPECT_TRUE(session.hasUnsavedChanges());
    // Undoing back to the state that was written still counts as unsaved. Only undoing everything
    // back to the opened document clears the flag.
    session.undo();
    EXPECT_TRUE(session.hasUnsavedChanges()) << "an undo is a change of its own";
    session.undo();
    EXPECT_FALSE(session.hasUnsavedChanges()) << "nothing left to lose";
}

TEST(SignedCopyProductionTest, EditsDuringTheSaveReachOnlyTheCount) {
    SavingFixture fixture;
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    // The check reads the copy back only once the cross is in.
    QPromise<void> gate;
    // The fake engine's openGate holds the read-back until the gate finishes. That lets the cross
    // added below land while the save is still running.
    gate.start();
    fixture.engine->openGate = gate.future();
    auto future = session.produceSignedCopy();
    ASSERT_TRUE(session.addItem(ItemKind::cross, 200, 200));
    gate.finish();
    awaitFuture(future);
    ASSERT_TRUE(future.result());
    // The counts come from the session's items when the check ends: two, not the single item the
    // copy was written from.
    EXPECT_EQ(session.lastCheck()->items, 2) << "the items in the session when the check ends";
}

TEST(SignedCopyProductionTest, ACheckThatFailsKeepsThePreviousResult) {
    SavingFixture fixture;
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    ASSERT_TRUE(produce(session));
    const SaveCheck previous = *session.lastCheck();

    // With opens false, the read-back fails. The message is the check-failed prefix followed by
    // the engine's own sentence.
    fixture.engine->opens = false;  // the engine cannot read the copy back
    EXPECT_FALSE(produce(session));
    EXPECT_EQ(
        session.errorMessage(),
        "The signed copy could not be checked: This PDF could not be opened. It may be damaged or need a "
        "password.");
    // The failed check leaves the earlier SaveCheck in place and busy cleared.
    ASSERT_TRUE(session.lastCheck());
    EXPECT_EQ(session.lastCheck()->items, previous.items);
    EXPECT_FALSE(session.busy());
}

TEST(SignedCopyProductionTest, ThePipelinesMessageIsShownAsItIs) {
    SavingFixture fixture;
    EditingSession& session = fixture.session;
    ASSERT_TRUE(session.addItem(ItemKind::text, 100, 100));
    // The item's text holds a character the embedded font cannot draw, so producing fails in the
    // pipeline before any check runs.
    session.setItemText(session.items().back().id, "\xE6\xBC\xA2");  // a character PublicSans lacks
    EXPECT_FALSE(produce(session));
    ASSERT_TRUE(session.errorMessage());
    // kCheckFailedPrefix marks only read-back failures. A pipeline message comes without it, and
    // no check result is set.
    EXPECT_FALSE(session.errorMessage()->startsWith(kCheckFailedPrefix))
        << session.errorMessage()->toStdString();
    EXPECT_FALSE(session.lastCheck());
}

TEST(SignedCopyProductionTest, AMissingFontIsShownAndNothingIsSaved) {
    auto engine = std::make_shared<testing_support::FakeEngine>();
    // The services carry no font bytes, so the save reports the missing font and returns to idle.
    EditingSession session(testing_support::servicesWithoutFont(engine));
    awaitFuture(session.openDocument(FileBytes(formDocument()), "a.pdf", std::nullopt));
    EXPECT_FALSE(produce(session));
    EXPECT_EQ(session.errorMessage(), "The font is missing.");
    EXPECT_FALSE(session.busy());
}

TEST(SignedCopyProductionTest, WithoutADocumentThereIsNothingToSave) {
    SessionFixture fixture;
    // With no document open, the save returns nullopt without emitting changed.
    testing_support::ChangeCounter changes(&fixture.session);
    EXPECT_FALSE(produce(fixture.session));
    EXPECT_EQ(changes.take(), 0);
}

}  // namespace

TEST(SignedCopyProductionTest, TheChecksSentenceIsTranslatedAndThePrefixIsNot) {
    auto engine = std::make_shared<testing_support::FakeEngine>();
    engine->facts = {1, {{595, 842}}, -1, 0};
    // The third service translates by prefixing "[de] ". The expected message shows the engine's
    // sentence goes through it while the check-failed prefix is left untranslated.
    EditingSession session(SessionServices{engine, testing_support::publicSansBytes,
                                           [](const QString& text) { return "[de] " + text; }, nullptr,
                                           [] {
                                               return CalendarDate{2026, 3, 9};
                                           }});
    awaitFuture(session.openDocument(FileBytes(formDocument()), "form.pdf", std::nullopt));
    ASSERT_TRUE(session.document());
    ASSERT_TRUE(session.addItem(ItemKind::check, 100, 100));
    engine->opens = false;
    EXPECT_FALSE(produce(session));
    EXPECT_EQ(
        session.errorMessage(),
        "The signed copy could not be checked: [de] This PDF could not be opened. It may be damaged or need "
        "a password.");
}
