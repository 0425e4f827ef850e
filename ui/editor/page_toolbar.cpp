/*
 * Builds a row of page navigation and zoom controls and wires them to the editing session held by
 * the context. Previous, next, the typed page number and undo call the session directly. The zoom
 * buttons only re-emit their clicks as the toolbar's own signals, for an owner to act on. Nothing
 * here watches the session, so the owner calls refresh() with the current zoom after each change
 * to keep the count, tooltips and enabled buttons in step with the session's zero-based page.
 */
#include "ui/editor/page_toolbar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

#include "ui/controls/icon_button.h"
#include "ui/editor/page_geometry.h"
#include "ui/editor/page_number_box.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

constexpr int kIconSide = 22;
constexpr qreal kDisabledOpacity = 0.30;

// Passes the English text alongside its translation, with the context's text colour, so every
// button shares one icon size and one disabled look.
QToolButton* toolButton(const AppContext& context, IconKind icon, const QString& english, QWidget* parent) {
    return iconButton(icon, english, context.translate(english), context.colors.text, parent, kIconSide,
                      kDisabledOpacity);
}

}  // namespace

PageToolbar::PageToolbar(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      // Right to left, the previous page lies to the right.
      previous_(toolButton(context,
                           QGuiApplication::isRightToLeft() ? IconKind::chevronRight : IconKind::chevronLeft,
                           QStringLiteral("Previous page"), this)),
      number_(new PageNumberBox(this)),
      count_(new QLabel(this)),
      next_(toolButton(context,
                       QGuiApplication::isRightToLeft() ? IconKind::chevronLeft : IconKind::chevronRight,
                       QStringLiteral("Next page"), this)),
      zoomOut_(toolButton(context, IconKind::zoomOut, QStringLiteral("Zoom out"), this)),
      zoomIn_(toolButton(context, IconKind::zoomIn, QStringLiteral("Zoom in"), this)),
      undo_(toolButton(context, IconKind::undo, QStringLiteral("Undo"), this)) {
    setObjectName(QStringLiteral("pageToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(2);
    count_->setObjectName(QStringLiteral("pageCount"));
    row->addWidget(previous_);
    row->addWidget(number_);
    row->addSpacing(4);
    row->addWidget(count_);
    row->addSpacing(4);
    row->addWidget(next_);
    row->addStretch(1);
    row->addWidget(zoomOut_);
    row->addWidget(zoomIn_);
    row->addWidget(undo_);

    // Neither lambda checks the first or last page. They step by one from the current page, and
    // refresh() disables the button at either end.
    EditingSession& session = context.session;
    connect(previous_, &QToolButton::clicked, this,
            [&session] { session.goToPage(session.currentPage() - 1); });
    connect(next_, &QToolButton::clicked, this, [&session] { session.goToPage(session.currentPage() + 1); });
    connect(number_, &PageNumberBox::pageChosen, this, [&session](int page) { session.goToPage(page); });
    connect(zoomOut_, &QToolButton::clicked, this, &PageToolbar::zoomOutRequested);
    connect(zoomIn_, &QToolButton::clicked, this, &PageToolbar::zoomInRequested);
    connect(undo_, &QToolButton::clicked, this, [&session] { session.undo(); });
}

void PageToolbar::focusPageNumber() {
    number_->setFocus(Qt::ShortcutFocusReason);
    number_->selectAll();
}

void PageToolbar::refresh(double zoom) {
    const EditingSession& session = context_.session;
    const int page = session.currentPage();
    const int count = session.pageCount();
    // The session counts pages from zero while the text counts from one, so page index 0 of 3
    // reads "Page 1 of 3".
    const QString text =
        context_.translate(QStringLiteral("Page {page} of {count}"), {{"page", page + 1}, {"count", count}});
    number_->showPage(page, count);
    number_->setAccessibleName(text);
    number_->setToolTip(text);
    count_->setText(QStringLiteral("/ ") + QLocale().toString(count));
    // On page index 0 of 3, previous is off and next is on (0 < 2). On index 2, next turns off.
    // With a count of 0, both are off.
    previous_->setEnabled(page >= 1);
    next_->setEnabled(page < count - 1);
    // A zoom button is enabled only when zoomBelow or zoomAbove finds a step beyond the current
    // zoom.
    zoomOut_->setEnabled(zoomBelow(zoom).has_value());
    zoomIn_->setEnabled(zoomAbove(zoom).has_value());
    undo_->setEnabled(session.canUndo());
}

}  // namespace quillet
