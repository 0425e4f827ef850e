/*
 * Builds the app bar's update button hidden and watches the run's shared update check. When the
 * check finishes with a version, the button keeps it and shows itself, and a click opens the
 * update dialog for that version. Without an update check, the button stays hidden.
 */
#include "ui/shell/update_button.h"

#include <QFutureWatcher>

#include "ui/controls/icons.h"
#include "ui/controls/style.h"
#include "ui/shell/app_context.h"
#include "ui/shell/update_dialog.h"
#include "ui/updates/update_check.h"

namespace quillet {

namespace {
using namespace style::updateButton;
}  // namespace

UpdateButton::UpdateButton(AppContext& context, QWidget* parent)
    : QPushButton(context.translate(QStringLiteral("Update")), parent), context_(context) {
    setObjectName(QStringLiteral("updateButton"));
    setAccessibleName(text());
    setProperty("role", "text");
    const QColor orange(kUpdateColour);
    setIcon(lineIcon(IconKind::update, orange, orange));
    setIconSize(QSize(kIconSide, kIconSide));
    setStyleSheet(QStringLiteral("QPushButton#updateButton { color: %1; }").arg(orange.name()));
    hide();
    connect(this, &QPushButton::clicked, this, [this] { showUpdateDialog(context_, version_, this); });
    if (!context.updateCheck) return;

    // A watcher, not a continuation: every button built in this run watches
    // the same pending or finished check.
    using Watcher = QFutureWatcher<std::optional<QString>>;
    auto* watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [this, watcher] {
        // A cancelled check, or one that finished with no result, leaves the button hidden, and so
        // does a result of nothing, which means no newer version.
        if (watcher->future().isCanceled() || watcher->future().resultCount() == 0) return;
        if (const std::optional<QString> version = watcher->result()) offer(*version);
    });
    watcher->setFuture(context.updateCheck->latestVersion());
}

void UpdateButton::offer(const QString& version) {
    version_ = version;
    show();
}

}  // namespace quillet
