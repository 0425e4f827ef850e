#pragma once

#include <QWidget>

class QToolButton;

namespace quillet {

struct AppContext;
class ElidedLabel;

// Previous and next page with "Page n of m", then zoom out, zoom in and undo.
class PageToolbar : public QWidget {
    Q_OBJECT

public:
    explicit PageToolbar(AppContext& context, QWidget* parent = nullptr);

    // Enables the buttons for the session's state and the zoom.
    void refresh(double zoom);

signals:
    void zoomInRequested();
    void zoomOutRequested();

private:
    AppContext& context_;
    QToolButton* previous_;
    ElidedLabel* label_;
    QToolButton* next_;
    QToolButton* zoomOut_;
    QToolButton* zoomIn_;
    QToolButton* undo_;
};

}  // namespace quillet
