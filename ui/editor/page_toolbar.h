#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace quillet {

struct AppContext;
class PageNumberBox;

// Previous and next page around the page number, which can be typed over,
// and the page count ("/ m"); then zoom out, zoom in and undo.
class PageToolbar : public QWidget {
    Q_OBJECT

public:
    explicit PageToolbar(AppContext& context, QWidget* parent = nullptr);

    // Enables the buttons for the session's state and the zoom.
    void refresh(double zoom);
    // Puts the focus in the page number, selected for typing over.
    void focusPageNumber();

signals:
    void zoomInRequested();
    void zoomOutRequested();

private:
    AppContext& context_;
    QToolButton* previous_;
    PageNumberBox* number_;
    QLabel* count_;
    QToolButton* next_;
    QToolButton* zoomOut_;
    QToolButton* zoomIn_;
    QToolButton* undo_;
};

}  // namespace quillet
