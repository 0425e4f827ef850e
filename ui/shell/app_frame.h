#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quillet {

struct AppContext;
class AppBar;
class EditorScreen;
class HomeScreen;

// A window this wide or wider shows the wide layout.
constexpr int kWideLayoutMinWidth = 980;

// The app bar over the screen of the moment: home while no document is
// open, the editor (wide or narrow by the window's width) while one is.
// A file dropped on it opens; the sample, "Start over" and a dropped file
// first settle the unsaved changes.
class AppFrame : public QWidget {
    Q_OBJECT

public:
    explicit AppFrame(AppContext& context, QWidget* parent = nullptr);

    bool isWide() const { return wide_; }
    AppBar* appBar() const { return appBar_; }
    HomeScreen* homeScreen() const { return home_; }
    EditorScreen* editorScreen() const { return editor_; }

signals:
    // The screen below the bar was replaced.
    void screenChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showScreen();
    void openSample();

    AppContext& context_;
    AppBar* appBar_;
    QVBoxLayout* body_;
    HomeScreen* home_ = nullptr;
    EditorScreen* editor_ = nullptr;
    bool wide_ = true;
};

}  // namespace quillet
