#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "ui/state/answer_preview.h"

namespace quillet {

// The box of one page on screen: white, the newest rendering stretched over
// it, "Drawing page…" until one arrives, a hairline border. It asks the
// engine for a new rendering only when the scale moved by more than 5 % or
// the picture's revision changed (the answers on the page did), and shows
// only the result of its newest request; a new revision is drawn over the
// old picture once it arrives. The field markers and items drawn over it
// come as child widgets.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Shows the page at the scale (logical pixels per point), drawn from the
    // picture's source (the document itself when none); a different document
    // or page starts again with no image.
    void showPage(std::shared_ptr<EngineDocument> document, int pageIndex, double scale,
                  PagePicture picture = {});

    // The text shown until the first rendering arrives.
    void setWaitingText(const QString& text) { waitingText_ = text; }

    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    double renderedScale() const { return renderedScale_; }
    std::uint64_t renderGeneration() const { return generation_; }
    // The picture revision the image shown was drawn for.
    std::uint64_t imageRevision() const { return imageRevision_; }

signals:
    // A rendering arrived and is now shown.
    void imageShown();
    // The page could only be drawn rough (too complex to draw in full): said
    // once for each page shown, however often it is drawn again.
    void drawnRoughly(int pageIndex);
    // A press and release that did not move, at a point of the box.
    void tapped(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void requestRendering();

    std::shared_ptr<EngineDocument> document_;
    // What the page is drawn from, and the revision of the picture last asked for.
    std::shared_ptr<EngineDocument> source_;
    std::uint64_t pictureRevision_ = 0;
    std::uint64_t imageRevision_ = 0;
    int pageIndex_ = -1;
    double scale_ = 0;
    QImage image_;
    // The image at the box's size in device pixels, and which image it came from.
    QPixmap shown_;
    qint64 shownFrom_ = 0;
    double renderedScale_ = 0;
    std::uint64_t generation_ = 0;
    bool roughnessSaid_ = false;
    std::stop_source running_;
    QString waitingText_ = QStringLiteral("Drawing page\u2026");
    std::optional<QPointF> pressedAt_;
};

}  // namespace quillet
