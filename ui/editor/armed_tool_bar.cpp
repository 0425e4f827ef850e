/*
 * Shows a prompt for the armed placement tool with a Cancel button, and hides itself when no tool
 * is armed. The constructor builds the row and calls refresh once. Nothing in the bar connects to
 * the session, so it follows the session only when refresh is called.
 */
#include "ui/editor/armed_tool_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

ArmedToolBar::ArmedToolBar(AppContext& context, QWidget* parent)
    : QFrame(parent), context_(context), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("armedToolBar"));
    setStyleSheet(
        QStringLiteral("QFrame#armedToolBar { background: %1; }").arg(context.colors.surfaceTint.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    text_->setObjectName(QStringLiteral("armedToolText"));
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    auto* cancel = new QPushButton(context.translate(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("armedToolCancel"));
    cancel->setAccessibleName(cancel->text());
    cancel->setProperty("role", "text");
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancel passes the armed kind back to armTool; when nothing is armed the click does
        // nothing.
        if (auto kind = context_.session.armedKind()) context_.session.armTool(*kind);
    });
    row->addWidget(cancel);
    refresh();
}

void ArmedToolBar::refresh() {
    const std::optional<ItemKind> kind = context_.session.armedKind();
    setVisible(kind.has_value());
    if (!kind) return;
    const std::string_view label = itemKindLabel(*kind);
    const QString text =
        QStringLiteral("Tap the page where the %1 should go.")
            .arg(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())).toLower());
    text_->setText(text);
    text_->setAccessibleName(text);
}

}  // namespace quillet
