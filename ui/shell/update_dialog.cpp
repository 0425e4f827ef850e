/*
 * Builds the modal update dialog: a heading from the translated title, a message that names the
 * offered and the current version, and a row with Later and Download update. showUpdateDialog
 * opens it window-modal with open(), over the parent's top-level window, and lets it delete itself
 * when closed.
 */
#include "ui/shell/update_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"
#include "ui/language/localisation.h"
#include "ui/shell/app_context.h"
#include "ui/updates/app_version.h"
#include "ui/updates/update_check.h"
#include "ui/url_opener.h"

namespace quillet {

namespace {
constexpr int kTextWidth = 360;
}  // namespace

UpdateDialog::UpdateDialog(AppContext& context, const QString& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(context.translate(QStringLiteral("Update available")));
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    column->addWidget(dialogHeading(windowTitle(), 1.3, this));

    // The translation fills the named placeholders v and cur, so each language can place the
    // offered version and the running one wherever its sentence needs them.
    const QString message = context.localisation.translate(
        QString::fromUtf8(kUpdateMessage),
        {{QStringLiteral("v"), version}, {QStringLiteral("cur"), QString::fromLatin1(kCurrentVersion)}});
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("updateMessage"));
    text->setWordWrap(true);
    text->setMinimumWidth(kTextWidth);
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* later = dialogButton(context.translate(QStringLiteral("Later")), "laterButton", "text", this);
    auto* download = dialogButton(context.translate(QStringLiteral("Download update")),
                                  "downloadUpdateButton", "filled", this);
    // Default, so pressing Enter downloads.
    download->setDefault(true);
    buttons->addWidget(later);
    buttons->addWidget(download);
    column->addLayout(buttons);

    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    UpdateCheck* check = context.updateCheck;
    UrlOpener* opener = context.urlOpener;
    // The check and the opener are copied out of the context; if either is null, the click only
    // closes the dialog.
    connect(download, &QPushButton::clicked, this, [this, check, opener] {
        accept();
        if (check && opener) opener->open(check->installerUrl());
    });
}

void showUpdateDialog(AppContext& context, const QString& version, QWidget* parent) {
    // The dialog is parented to the top-level window rather than to the button, whose app bar a
    // language change rebuilds.
    auto* dialog = new UpdateDialog(context, version, parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace quillet
