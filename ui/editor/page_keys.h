#pragma once

#include <QKeySequence>
#include <QObject>
#include <functional>
#include <initializer_list>

class QWidget;

namespace quillet {

struct AppContext;

// The editor's keys for moving through the document: Page Up and Page Down
// go to the page before or after, Home and End (with or without Ctrl) to
// the first and the last; Ctrl+G asks for the page number box; Ctrl with
// plus, minus or 0 asks for a zoom. A text box with the focus keeps the keys
// it uses itself.
class PageKeys : public QObject {
    Q_OBJECT

public:
    PageKeys(AppContext& context, QWidget* editor);

signals:
    void pageNumberRequested();
    void zoomInRequested();
    void zoomOutRequested();
    void zoomResetRequested();

private:
    void add(QWidget* editor, std::initializer_list<QKeySequence> keys, const std::function<void()>& action);
};

}  // namespace quillet
