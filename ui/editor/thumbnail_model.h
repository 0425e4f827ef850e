#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>

namespace quillet {

class EngineDocument;

// The width of a page's thumbnail, in logical pixels.
inline constexpr int kThumbnailWidth = 96;
// Thumbnails kept drawn, those in view first: a long document holds only
// these in memory, whatever the number of its pages.
inline constexpr std::size_t kThumbnailsKept = 48;

// The pages of the open document as small pictures, one row a page. A
// picture is drawn by the engine only when the view asks for the rows it
// shows (draw()); until it arrives the row holds a white page of the right
// shape. Drawings asked for rows that left the view stop, and pictures far
// from the view are dropped once more than kThumbnailsKept are held.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT

public:
    // pageName gives a page's name for assistive technology, from its number.
    explicit ThumbnailModel(std::function<QString(int)> pageName, QObject* parent = nullptr);
    ~ThumbnailModel() override;

    // A different document starts again with no pictures.
    void setDocument(std::shared_ptr<EngineDocument> document);
    // The rows first to last are in view: they are drawn, the others are not.
    void draw(int first, int last, double devicePixelRatio);
    // The picture's size in logical pixels, the page's shape at kThumbnailWidth.
    QSize pictureSize(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // DecorationRole: the picture (an image), or none until it is drawn;
    // DisplayRole: the page's number; AccessibleTextRole: its name.
    QVariant data(const QModelIndex& index, int role) const override;

    std::size_t drawnCount() const { return pictures_.size(); }
    std::size_t runningCount() const { return running_.size(); }

private:
    void request(int row, double devicePixelRatio);
    void dropFarFrom(int first, int last);

    // A drawing under way; a picture that arrives for a request no longer
    // running (scrolled away, another document) is dropped.
    struct Drawing {
        std::stop_source stop;
        std::uint64_t serial = 0;
    };
    bool finish(int row, std::uint64_t serial);

    std::function<QString(int)> pageName_;
    std::shared_ptr<EngineDocument> document_;
    std::map<int, QImage> pictures_;
    std::map<int, Drawing> running_;
    std::uint64_t serial_ = 0;
    // The rows in view when draw() was called last.
    int firstInView_ = 0;
    int lastInView_ = -1;
};

}  // namespace quillet
