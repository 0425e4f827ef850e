#include "ui/home/pdf_chooser.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "session/run_in_pool.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/home/chosen_file.h"
#include "ui/shell/app_context.h"
#include "ui/shell/file_dialogs.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

constexpr int kMaxPasswordLength = 200;

// The password dialog of a pending request; a second wrong password ends
// with the open flow's message, not another dialog.
QFuture<void> askForPassword(AppContext& context, QWidget* screen) {
    const TextEntryOptions options{context.translate(QStringLiteral("This PDF needs a password")),
                                   kMaxPasswordLength,
                                   context.translate(QStringLiteral("Password")),
                                   {},
                                   false,
                                   true,
                                   QStringLiteral("Open")};
    const std::optional<QString> password = TextEntryDialog::ask(
        screen, options, [&context](const QString& text) { return context.translate(text); });
    EditingSession& session = context.session;
    if (!password || password->isEmpty() || !session.pendingPassword()) {
        session.dropPendingPassword();
        return QtFuture::makeReadyFuture();
    }
    PendingPassword pending = *session.pendingPassword();
    return session.openDocument(pending.bytes, pending.fileName, password->toStdString());
}

}  // namespace

QFuture<void> choosePdf(AppContext& context, QWidget* screen) {
    const std::optional<QString> path = context.fileDialogs.choosePdfToOpen(screen);
    if (!path) return QtFuture::makeReadyFuture();
    return openPdfFile(context, screen, *path);
}

QFuture<void> openPdfFile(AppContext& context, QWidget* screen, const QString& path) {
    if (isOverChosenFileLimit(path)) {
        showNotice(context, chosenFileTooLargeMessage());
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> shown(screen);
    const QString name = QFileInfo(path).fileName();
    AppContext* app = &context;
    return runInBackground([path] { return readChosenFile(path); })
        .then(&context.session,
              [app, shown, name](ChosenFile chosen) -> QFuture<void> {
                  if (chosen.tooLarge) {
                      showNotice(*app, chosen.problem);
                      return QtFuture::makeReadyFuture();
                  }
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
