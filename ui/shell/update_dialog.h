#pragma once

#include <QDialog>
#include <QString>

namespace quillet {

struct AppContext;

// Tells the user that a newer version is ready: "Later" closes it,
// "Download update" closes it and hands the installer's address to the
// system's browser. A browser that cannot be opened is not reported.
class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    UpdateDialog(AppContext& context, const QString& version, QWidget* parent = nullptr);
};

// Opens the dialog over the window and returns at once.
void showUpdateDialog(AppContext& context, const QString& version, QWidget* parent);

}  // namespace quillet
