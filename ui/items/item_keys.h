#pragma once

#include <QObject>

class QShortcut;
class QWidget;

namespace quillet {

struct AppContext;
class PageArea;

// Points an arrow key moves the selected item, and with Shift held.
constexpr double kArrowStep = 1;
constexpr double kShiftArrowStep = 10;

// The editor's keys: Escape disarms the tool or else clears the selection;
// Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes anywhere in the window;
// Enter places the armed tool's item in the middle of the page's view; while the page has the focus,
// Delete removes the selected item and the arrows move it (one undo step per
// press), so the side panel's lists and boxes keep their own keys. Each key
// is live only while it has something to do.
class ItemKeys : public QObject {
    Q_OBJECT

public:
    ItemKeys(AppContext& context, QWidget* editor, PageArea* page);
    void refresh();

private:
    QShortcut* add(QWidget* scope, const QKeySequence& keys, void (ItemKeys::*action)());
    void nudge(double dx, double dy);
    void deleteSelected();
    void escape();
    void undo();
    void redo();
    void placeArmed();

    AppContext& context_;
    PageArea* page_;
    std::vector<QShortcut*> selectionKeys_;
    QShortcut* place_;
    QShortcut* escape_;
    QShortcut* undo_;
    QShortcut* redo_;
};

}  // namespace quillet
