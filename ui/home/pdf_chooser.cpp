#include "ui/home/pdf_chooser.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "session/run_in_pool.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/home/chosen_file.h"
#include "ui/save/unsaved_changes.h"
#include "ui/shell/app_context.h"
#include "ui/shell/file_dialogs.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

constexpr int kMaxPasswordLength = 200;

// Tries the password on the pending request: nothing when it opened the
// file (or the request is gone), otherwise why it did not.
QFuture<QString> tryPassword(EditingSession& session, const QString& password) {
    if (password.isEmpty() || !session.pendingPassword()) return QtFuture::makeReadyFuture(QString());
    const PendingPassword pending = *session.pendingPassword();
    return session.openDocument(pending.bytes, pending.fileName, password.toStdString())
        .then(&session, [&session] {
            const std::optional<PendingPassword>& again = session.pendingPassword();
            return again && again->refusal ? *again->refusal : QString();
        });
}

// The password dialog of a pending request: a wrong password keeps it open
// with the reason under the box; cancelling it, or confirming nothing,
// drops the request.
QFuture<void> askForPassword(AppContext& context, QWidget* screen) {
    EditingSession& session = context.session;
    TextEntryOptions options;
    options.title = context.translate(QStringLiteral("This PDF needs a password"));
    options.maxLength = kMaxPasswordLength;
    options.label = context.translate(QStringLiteral("Password"));
    options.obscure = true;
    options.confirmLabel = QStringLiteral("Open");
    options.check = [&session](const QString& password) { return tryPassword(session, password); };
    // On the window: the screen that asked gives way to the editor while the
    // dialog is still open.
    TextEntryDialog::ask(screen->window(), options,
                         [&context](const QString& text) { return context.translate(text); });
    if (session.pendingPassword()) session.dropPendingPassword();
    return QtFuture::makeReadyFuture();
}

}  // namespace

QFuture<void> choosePdf(AppContext& context, QWidget* screen) {
    QPointer<QWidget> shown(screen);
    AppContext* app = &context;
    return settleUnsavedChanges(context, screen)
        .then(&context.session,
              [app, shown](bool goOn) -> QFuture<void> {
                  if (!goOn || !shown) return QtFuture::makeReadyFuture();
                  const std::optional<QString> path = app->fileDialogs.choosePdfToOpen(shown);
                  if (!path || !shown) return QtFuture::makeReadyFuture();
                  return openPdfFile(*app, shown, *path);
              })
        .unwrap();
}

QFuture<void> openPdfFile(AppContext& context, QWidget* screen, const QString& path) {
    // Refused in the banner where the open's other refusals show.
    if (isOverChosenFileLimit(path)) {
        context.session.reportFailure(
            context.translate(QStringLiteral("The file is larger than {n} MB."),
                              {{"n", kChosenFileLimit / qint64(kBytesPerMegabyte)}}));
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> shown(screen);
    const QString name = QFileInfo(path).fileName();
    AppContext* app = &context;
    return runInBackground([path] { return readChosenFile(path); })
        .then(&context.session,
              [app, shown, name](ChosenFile chosen) -> QFuture<void> {
                  if (!chosen.bytes) {
                      app->session.reportFailure(app->translate(chosen.problem));
                      return QtFuture::makeReadyFuture();
                  }
                  return app->session.openDocument(FileBytes(std::move(*chosen.bytes)), name, std::nullopt)
                      .then(&app->session,
                            [app, shown]() -> QFuture<void> {
                                if (!app->session.pendingPassword()) return QtFuture::makeReadyFuture();
                                if (!shown) {
                                    app->session.dropPendingPassword();
                                    return QtFuture::makeReadyFuture();
                                }
                                return askForPassword(*app, shown);
                            })
                      .unwrap();
              })
        .unwrap();
}

}  // namespace quillet
