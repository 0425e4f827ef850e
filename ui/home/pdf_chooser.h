#pragma once

#include <QFuture>
#include <QString>

class QWidget;

namespace quillet {

struct AppContext;

// "Choose PDF" and "Open another PDF": the unsaved changes settled, the file
// dialog, then openPdfFile. Done when the open (and any password dialog) is
// over.
QFuture<void> choosePdf(AppContext& context, QWidget* screen);

// Opens a file the user named (from the dialog or the command line): a
// folder, a file over 50 MB, one that cannot be read are refused before the
// open; otherwise the session's open flow runs, then the password dialog
// when the file needs one and the screen is still there. A failure leaves
// the open document as it was.
QFuture<void> openPdfFile(AppContext& context, QWidget* screen, const QString& path);

}  // namespace quillet
