/*
 * Builds the floating bar for the selected item: two fixed-size icon buttons in a rounded frame
 * styled from the context's colours. place records the item's id for the buttons, hides the edit
 * button when the item is not editable, and moves the bar above the item's top-right corner while
 * keeping it inside its parent. The edit button only emits editRequested with that id, leaving a
 * listener to open the dialog. The delete button deletes through the session directly.
 */
#include "ui/items/item_toolbar.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

#include "ui/controls/icon_button.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr int kButtonSide = 32;
constexpr int kIconSide = 18;
constexpr int kBarRadius = 10;

QToolButton* toolButton(AppContext& context, IconKind icon, const QString& english, QWidget* parent) {
    QToolButton* button = iconButton(icon, english, context.translate(english), context.colors.text, parent,
                                     kIconSide, kDisabledOpacity);
    // Minimum and maximum are pinned to the same 32 pixels, so each button is a square of that
    // side whatever its icon.
    button->setStyleSheet(
        QStringLiteral(
            "QToolButton { min-width: %1px; min-height: %1px; max-width: %1px; max-height: %1px; }")
            .arg(kButtonSide));
    return button;
}
}  // namespace

ItemToolbar::ItemToolbar(AppContext& context, QWidget* parent)
    : QFrame(parent),
      context_(context),
      edit_(toolButton(context, IconKind::edit, QStringLiteral("Edit text"), this)),
      delete_(toolButton(context, IconKind::trash, QStringLiteral("Delete"), this)) {
    setObjectName(QStringLiteral("itemToolbar"));
    const QColor edge = context.colors.outline;
    // The object-name selector limits the rule to this frame. The outline colour is drawn at alpha
    // 150 of 255.
    setStyleSheet(QStringLiteral("QFrame#itemToolbar { background: %1; border: 1px solid rgba(%2,%3,%4,150); "
                                 "border-radius: %5px; }")
                      .arg(context.colors.surface.name())
                      .arg(edge.red())
                      .arg(edge.green())
                      .arg(edge.blue())
                      .arg(kBarRadius));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(edit_);
    row->addWidget(delete_);
    // Both buttons read id_ at the moment of the click, which is the id from the latest place
    // call.
    connect(edit_, &QToolButton::clicked, this, [this] { emit editRequested(id_); });
    connect(delete_, &QToolButton::clicked, this, [this] { context_.session.deleteItem(id_); });
}

void ItemToolbar::place(std::int64_t id, bool editable, QRect box) {
    id_ = id;
    edit_->setVisible(editable);
    // The size is recomputed after the edit button is shown or hidden, so the width used below is
    // the bar's current one.
    adjustSize();
    const QRect room = parentWidget()->rect();
    // The bar stays inside the page's surroundings where the item is near an edge.
    const int left =
        std::clamp(box.right() + 1 + kItemToolbarOverhang - width(), 0, std::max(0, room.width() - width()));
    // An item near the top would push the bar out of the room. At a top of 20, 20 - 40 = -20,
    // which is clamped to 0.
    const int top = std::clamp(box.top() - kItemToolbarLift, 0, std::max(0, room.height() - height()));
    move(left, top);
    show();
    // Raised so the bar shows above the parent's other children.
    raise();
}

}  // namespace quillet
