#include "ui/items/item_keys.h"

#include <QKeySequence>
#include <QPointF>
#include <QShortcut>
#include <QWidget>
#include <utility>

#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

ItemKeys::ItemKeys(AppContext& context, QWidget* editor, QWidget* page) : QObject(editor), context_(context) {
    selectionKeys_.push_back(add(page, QKeySequence(Qt::Key_Delete), &ItemKeys::deleteSelected));
    selectionKeys_.push_back(add(page, QKeySequence(Qt::Key_Backspace), &ItemKeys::deleteSelected));
    const std::pair<Qt::Key, QPointF> arrows[] = {
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    for (const auto& [key, direction] : arrows) {
        for (const auto& [modifier, step] :
             {std::pair{Qt::KeyboardModifier::NoModifier, kArrowStep},
              std::pair{Qt::KeyboardModifier::ShiftModifier, kShiftArrowStep}}) {
            auto* shortcut = new QShortcut(QKeySequence(modifier | key), page);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    [this, d = direction * step] { nudge(d.x(), d.y()); });
            selectionKeys_.push_back(shortcut);
        }
    }
    escape_ = add(editor, QKeySequence(Qt::Key_Escape), &ItemKeys::escape);
    undo_ = add(editor, QKeySequence::Undo, &ItemKeys::undo);
    connect(&context.session, &EditingSession::changed, this, &ItemKeys::refresh);
    refresh();
}

QShortcut* ItemKeys::add(QWidget* scope, const QKeySequence& keys, void (ItemKeys::*action)()) {
    auto* shortcut = new QShortcut(keys, scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
    return shortcut;
}

void ItemKeys::refresh() {
    const EditingSession& session = context_.session;
    const bool selected = session.selectedItemId().has_value();
    for (QShortcut* shortcut : selectionKeys_) shortcut->setEnabled(selected);
    escape_->setEnabled(selected || session.armedKind());
    undo_->setEnabled(session.canUndo());
}

void ItemKeys::nudge(double dx, double dy) {
    EditingSession& session = context_.session;
    const std::optional<std::int64_t> id = session.selectedItemId();
    if (!id) return;
    session.pushUndo();
    session.moveItem(*id, dx, dy);
}

void ItemKeys::deleteSelected() {
    if (const std::optional<std::int64_t> id = context_.session.selectedItemId())
        context_.session.deleteItem(*id);
}

void ItemKeys::escape() {
    EditingSession& session = context_.session;
    if (const std::optional<ItemKind> armed = session.armedKind())
        session.armTool(*armed);
    else if (session.selectedItemId())
        session.selectItem(std::nullopt);
}

void ItemKeys::undo() {
    context_.session.undo();
}

}  // namespace quillet
