#include "ui/save/save_flow.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include "session/run_in_pool.h"
#include "ui/save/signed_copy_writing.h"
#include "ui/shell/app_context.h"
#include "ui/shell/file_dialogs.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

QFuture<void> saveSignedCopy(AppContext& context, QWidget* screen) {
    EditingSession& session = context.session;
    if (!session.hasEdits()) {
        showNotice(context, QString(kNothingToSaveNotice));
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> shown(screen);
    AppContext* app = &context;
    return session.produceSignedCopy()
        .then(&session,
              [app, shown](std::optional<std::string> copy) -> QFuture<void> {
                  if (!copy) return QtFuture::makeReadyFuture();
                  const std::optional<QString> path =
                      app->fileDialogs.chooseSavePath(shown.data(), app->session.outputName());
                  if (!path) return QtFuture::makeReadyFuture();
                  auto bytes = std::make_shared<const std::string>(std::move(*copy));
                  return runInBackground([path = *path, bytes] { return writeSignedCopy(path, *bytes); })
                      .then(&app->session, [app, shown](bool written) {
                          if (!written) {
                              app->session.reportFailure(app->translate(QString(kWriteFailedMessage)));
                              return;
                          }
                          if (shown) showNotice(*app, QString(kSavedNotice));
                      });
              })
        .unwrap();
}

}  // namespace quillet
