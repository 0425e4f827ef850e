#include "ui/save/unsaved_changes.h"

#include <QPointer>
#include <QWidget>

#include "ui/save/save_flow.h"
#include "ui/save/unsaved_changes_dialog.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

QFuture<bool> settleUnsavedChanges(AppContext& context, QWidget* screen) {
    if (!context.session.hasUnsavedChanges()) return QtFuture::makeReadyFuture(true);
    // A step is already under way (an open, a save): nothing new starts.
    if (context.session.busy()) return QtFuture::makeReadyFuture(false);
    // On the window: the screen may give way while the dialog is open.
    const UnsavedChoice choice = UnsavedChangesDialog::ask(
        screen->window(), [&context](const QString& text) { return context.translate(text); });
    switch (choice) {
        case UnsavedChoice::discard:
            return QtFuture::makeReadyFuture(true);
        case UnsavedChoice::cancel:
            return QtFuture::makeReadyFuture(false);
        case UnsavedChoice::save:
            break;
    }
    return saveSignedCopy(context, screen);
}

void afterUnsavedChanges(AppContext& context, QWidget* screen, const std::function<void()>& step) {
    QFuture<bool> settled = settleUnsavedChanges(context, screen);
    if (settled.isFinished()) {
        if (settled.result()) step();
        return;
    }
    QPointer<QWidget> shown(screen);
    settled.then(&context.session, [shown, step](bool goOn) {
        if (goOn && shown) step();
    });
}

}  // namespace quillet
