#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

namespace quillet {

struct AppContext;
class ArmedToolBar;
class BottomBar;
class PageArea;
class PageThumbnails;
class PageToolbar;
class SidePanel;

// What the window shows while a document is open: in the wide layout the
// side panel and, for a document of more than two pages, the column of page
// thumbnails beside the page; in the narrow one the page above the bottom
// bar. It owns the zoom, which starts at 1.0 with every new editor. Ctrl+S
// saves from anywhere in it.
class EditorScreen : public QWidget {
    Q_OBJECT

public:
    EditorScreen(AppContext& context, bool wide, QWidget* parent = nullptr);

    bool isWide() const { return wide_; }
    double zoom() const;
    PageArea* pageArea() const { return pageArea_; }
    // None in the narrow layout.
    SidePanel* sidePanel() const { return sidePanel_; }
    // None in the narrow layout; hidden for a document of one or two pages.
    PageThumbnails* thumbnails() const { return thumbnails_; }

private:
    // The page area with the side panel and thumbnails beside it (wide), or
    // the bottom bar below it (narrow).
    void layOutAround(QWidget* editorArea);
    // Ctrl+S, the zoom buttons and the page keys.
    void connectKeys();
    void refresh();
    // Around a point of the page's viewport; the pointer's when it is over
    // the page, else the middle.
    void zoomTo(std::optional<double> level, std::optional<QPoint> anchor = std::nullopt);
    std::optional<QPoint> pointerInView() const;

    AppContext& context_;
    bool wide_;
    PageToolbar* toolbar_;
    ArmedToolBar* armedBar_;
    PageArea* pageArea_;
    SidePanel* sidePanel_ = nullptr;
    PageThumbnails* thumbnails_ = nullptr;
    QWidget* thumbnailsDivider_ = nullptr;
    BottomBar* bottomBar_ = nullptr;
};

}  // namespace quillet
