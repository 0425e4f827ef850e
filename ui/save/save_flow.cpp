/*
 * Runs a save of the signed copy as a chain of futures. It checks that there is something to save
 * and asks about empty required fields. The session then produces the copy, the user picks a path,
 * and the bytes are written off the UI thread, with the result reported back to the session. Every
 * early end yields false, and only a completed write yields true. Continuations run with the
 * session as their context, and the screen is held through a QPointer, so a screen destroyed in
 * the meantime reads as null instead of being used.
 */
#include "ui/save/save_flow.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include "session/run_in_pool.h"
#include "ui/controls/confirm_dialog.h"
#include "ui/save/signed_copy_writing.h"
#include "ui/shell/app_context.h"
#include "ui/shell/file_dialogs.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// A form may be saved with required fields empty, but not without knowing:
// false when the user goes back to fill them.
bool requiredFieldsSettled(AppContext& context, QWidget* screen) {
    // With no empty required fields, no question is asked and the save goes on.
    const int empty = context.session.emptyRequiredCount();
    if (empty == 0) return true;
    const ConfirmTexts texts{
        context.translate(QStringLiteral("Some required fields are empty")),
        context.translate(
            QStringLiteral("Required fields still empty: {n}. The form may be turned down without them."),
            {{"n", empty}}),
        context.translate(QStringLiteral("Go back")),
        context.translate(QStringLiteral("Save anyway")),
    };
    // The question sits on the screen's window; with no screen it has no parent, and its answer is
    // the result.
    return ConfirmDialog::ask(screen ? screen->window() : nullptr, texts);
}

}  // namespace

QFuture<bool> saveSignedCopy(AppContext& context, QWidget* screen) {
    EditingSession& session = context.session;
    // Nothing edited: a notice, and the flow ends at once with false, before any question or
    // production.
    if (!session.hasEdits()) {
        showNotice(context, QString(kNothingToSaveNotice));
        return QtFuture::makeReadyFuture(false);
    }
    if (!requiredFieldsSettled(context, screen)) return QtFuture::makeReadyFuture(false);
    // The dialogs and the write come after waits, by which time the screen may be gone.
    QPointer<QWidget> shown(screen);
    // The lambdas outlive this call, so the context must outlive the whole chain.
    AppContext* app = &context;
    // Each step returns a future, so the outer continuation gives QFuture<QFuture<bool>>; unwrap
    // flattens it to the one result.
    return session.produceSignedCopy()
        .then(&session,
              [app, shown](std::optional<std::string> copy) -> QFuture<bool> {
                  // No copy came back, so there is nothing to ask a path for; the flow ends false.
                  if (!copy) return QtFuture::makeReadyFuture(false);
                  const std::optional<QString> path =
                      app->fileDialogs.chooseSavePath(shown.data(), app->session.outputName());
                  if (!path) {
                      // A cancelled dialog is reported to the session as a dropped copy, and the
                      // edits stay.
                      app->session.signedCopyDropped();
                      return QtFuture::makeReadyFuture(false);
                  }
                  // Held as shared const bytes, so the background task's captures copy a pointer,
                  // not the document.
                  auto bytes = std::make_shared<const std::string>(std::move(*copy));
                  return runInBackground([path = *path, bytes] { return writeSignedCopy(path, *bytes); })
                      .then(&app->session, [app, shown](bool written) {
                          if (!written) {
                              app->session.reportFailure(app->translate(QString(kWriteFailedMessage)));
                              return false;
                          }
                          app->session.signedCopyWritten();
                          // The notice goes only to a screen that still exists; the session is
                          // told either way.
                          if (shown) showNotice(*app, QString(kSavedNotice));
                          return true;
                      });
              })
        .unwrap();
}

}  // namespace quillet
