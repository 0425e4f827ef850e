/*
 * Adds one shortcut per group of keys on the editor widget. Page moves call the session directly.
 * The page-number and zoom keys only emit signals, which the editor screen turns into focus and
 * zoom changes. Every shortcut fires only while the focus is inside the editor or its children.
 */
#include "ui/editor/page_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

// Parented to the editor, so it is deleted with it.
PageKeys::PageKeys(AppContext& context, QWidget* editor) : QObject(editor) {
    EditingSession& session = context.session;
    add(editor, {QKeySequence(Qt::Key_PageDown)},
        [&session] { session.goToPage(session.currentPage() + 1); });
    add(editor, {QKeySequence(Qt::Key_PageUp)}, [&session] { session.goToPage(session.currentPage() - 1); });
    add(editor, {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)},
        [&session] { session.goToPage(0); });
    add(editor, {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)},
        [&session] { session.goToPage(session.pageCount() - 1); });
    add(editor, {QKeySequence(Qt::CTRL | Qt::Key_G)}, [this] { emit pageNumberRequested(); });
    // Ctrl+= is bound as well, for layouts where + needs Shift on the = key.
    add(editor, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { emit zoomInRequested(); });
    add(editor, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { emit zoomOutRequested(); });
    add(editor, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { emit zoomResetRequested(); });
}

void PageKeys::add(QWidget* editor, std::initializer_list<QKeySequence> keys,
                   const std::function<void()>& action) {
    // The shortcut belongs to the editor widget, which is what makes the widget-with-children
    // context refer to the editor.
    auto* shortcut = new QShortcut(editor);
    shortcut->setKeys(QList<QKeySequence>(keys));
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Connected with this as the context, so the action stops when PageKeys is destroyed.
    connect(shortcut, &QShortcut::activated, this, action);
}

}  // namespace quillet
