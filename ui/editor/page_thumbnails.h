#pragma once

#include <QListView>
#include <QTimer>
#include <utility>

namespace quillet {

struct AppContext;
class ThumbnailModel;

// The column of page thumbnails beside the page: the page shown is the
// current row, a click or the keys (arrows, PageUp/PageDown, Home/End) go to
// another page. Only the thumbnails in view are drawn, a moment after the
// column stops moving, so a fast scroll through a long document asks the
// engine for nothing it passes by.
class PageThumbnails : public QListView {
    Q_OBJECT

public:
    explicit PageThumbnails(AppContext& context, QWidget* parent = nullptr);

    ThumbnailModel* thumbnails() const { return model_; }
    // The rows in view, first and last; (-1, -1) when none.
    std::pair<int, int> rowsInView() const;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void drawRowsInView();

    AppContext& context_;
    ThumbnailModel* model_;
    QTimer settle_;
};

}  // namespace quillet
