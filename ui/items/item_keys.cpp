/*
 * Creates the editor's keyboard shortcuts and routes each one to a call on the editing session.
 * Delete, Backspace and the eight arrow combinations are scoped to the page, and Escape and Enter
 * to the editor, each together with the widget's children, while undo and redo are given window
 * scope. refresh runs on every session change and enables each shortcut only when there is a
 * selection, an armed kind or undo history for it to act on.
 */
#include "ui/items/item_keys.h"

#include <QKeySequence>
#include <QPointF>
#include <QShortcut>
#include <QWidget>
#include <utility>

#include "ui/editor/page_area.h"
#include "ui/items/item_placement.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

ItemKeys::ItemKeys(AppContext& context, QWidget* editor, PageArea* page)
    : QObject(editor), context_(context), page_(page) {
    selectionKeys_.push_back(add(page, QKeySequence(Qt::Key_Delete), &ItemKeys::deleteSelected));
    selectionKeys_.push_back(add(page, QKeySequence(Qt::Key_Backspace), &ItemKeys::deleteSelected));
    // Each arrow is registered twice, plain and with Shift, for moves of kArrowStep and
    // kShiftArrowStep points: Shift+Left nudges by (-10, 0).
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
    place_ = add(editor, QKeySequence(Qt::Key_Return), &ItemKeys::placeArmed);
    // setKeys replaces the single key, so both the main Return key and the keypad Enter place.
    place_->setKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Undo and redo answer wherever the focus is in the window, save in a
    // text box, which keeps its own.
    undo_ = add(editor, QKeySequence::Undo, &ItemKeys::undo);
    redo_ = add(editor, QKeySequence::Redo, &ItemKeys::redo);
    // Replaces the platform's redo keys with exactly these two.
    redo_->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Overrides the widget scope that add set, so these answer wherever the focus is in the
    // window.
    for (QShortcut* shortcut : {undo_, redo_}) shortcut->setContext(Qt::WindowShortcut);
    connect(&context.session, &EditingSession::changed, this, &ItemKeys::refresh);
    refresh();
}

// Makes a shortcut scoped to the widget and its children, with this object as receiver.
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
    // Escape stays live while a kind is armed even with no selection.
    escape_->setEnabled(selected || session.armedKind());
    place_->setEnabled(session.armedKind().has_value());
    undo_->setEnabled(session.canUndo());
    redo_->setEnabled(session.canRedo());
}

void ItemKeys::nudge(double dx, double dy) {
    EditingSession& session = context_.session;
    const std::optional<std::int64_t> id = session.selectedItemId();
    if (!id) return;
    // Each press pushes its own undo step before moving, so ten presses undo one at a time.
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

void ItemKeys::placeArmed() {
    // The page takes the focus, so that the arrows move what was placed.
    page_->setFocus();
    // The item goes at the centre of the page's view, through the same path as a tap on the page.
    tapOnPage(page_->window(), context_, page_->viewCentre());
}

void ItemKeys::undo() {
    context_.session.undo();
}

void ItemKeys::redo() {
    context_.session.redo();
}

}  // namespace quillet
