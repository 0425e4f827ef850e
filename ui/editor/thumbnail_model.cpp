/*
 * Serves one row per page of the document: the page number, an accessible name from the given
 * callback and, once drawn, a picture. draw() is called with the visible range. It stops drawings
 * for rows outside that range and starts renderPage for visible rows that have neither a picture
 * nor a drawing. Each drawing carries a serial, so finish() accepts only the result of a row's
 * current request. Accepted pictures go into pictures_, rows far from the view are dropped, and
 * dataChanged tells the view.
 */
#include "ui/editor/thumbnail_model.h"

#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "session/engine_document.h"
#include "session/render_page.h"

namespace quillet {

ThumbnailModel::ThumbnailModel(std::function<QString(int)> pageName, QObject* parent)
    : QAbstractListModel(parent), pageName_(std::move(pageName)) {}

ThumbnailModel::~ThumbnailModel() {
    for (auto& [row, drawing] : running_) drawing.stop.request_stop();
}

void ThumbnailModel::setDocument(std::shared_ptr<EngineDocument> document) {
    if (document == document_) return;
    // The reset brackets the clearing, so views let go of their rows before the old document's
    // pictures and drawings are discarded.
    beginResetModel();
    for (auto& [row, drawing] : running_) drawing.stop.request_stop();
    running_.clear();
    pictures_.clear();
    document_ = std::move(document);
    endResetModel();
}

QSize ThumbnailModel::pictureSize(int row) const {
    if (!document_ || row < 0 || row >= document_->pageCount()) return {};
    const PageSize page = document_->pageSizes().at(static_cast<std::size_t>(row));
    // A 595 by 842 page gives 96 × 1.415 ≈ 135.8, rounded to 136. A zero width falls back to a
    // square, and max keeps the height at least one pixel.
    const double aspect = page.width > 0 ? page.height / page.width : 1.0;
    return {kThumbnailWidth, std::max(1, static_cast<int>(std::lround(kThumbnailWidth * aspect)))};
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !document_ ? 0 : document_->pageCount();
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int page = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
            return QLocale().toString(page);
        case Qt::AccessibleTextRole:
            return pageName_(page);
        case Qt::DecorationRole: {
            const auto found = pictures_.find(index.row());
            return found == pictures_.end() ? QVariant() : QVariant::fromValue(found->second);
        }
        default:
            return {};
    }
}

void ThumbnailModel::draw(int first, int last, double devicePixelRatio) {
    if (!document_ || first < 0 || last < first) return;
    firstInView_ = first;
    lastInView_ = last;
    // Drawings of rows that left the view are not worth finishing.
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        it->second.stop.request_stop();
        it = running_.erase(it);
    }
    for (int row = first; row <= last && row < document_->pageCount(); ++row) {
        // A row that is drawn or already under way is skipped, so repeated calls while scrolling
        // never start a drawing twice.
        if (!pictures_.count(row) && !running_.count(row)) request(row, devicePixelRatio);
    }
    dropFarFrom(first, last);
}

void ThumbnailModel::request(int row, double devicePixelRatio) {
    const QSize pixels = pictureSize(row) * devicePixelRatio;
    // serial_ is never reset, so a result from a stopped request for the same row cannot match a
    // later one.
    const Drawing drawing{std::stop_source(), ++serial_};
    running_.emplace(row, drawing);
    QPointer<ThumbnailModel> self(this);
    renderPage(*document_, row, pixels.width(), pixels.height(), drawing.stop.get_token())
        .then(this,
              [self, row, serial = drawing.serial, devicePixelRatio](RgbaBuffer buffer) {
                  if (!self || !self->finish(row, serial)) return;
                  QImage image(buffer.bytes.data(), buffer.width, buffer.height, buffer.width * 4,
                               QImage::Format_RGBA8888);
                  QImage picture = image.copy();
                  // With the ratio set, the device-sized picture paints at its logical thumbnail
                  // size.
                  picture.setDevicePixelRatio(devicePixelRatio);
                  self->pictures_[row] = std::move(picture);
                  self->dropFarFrom(self->firstInView_, self->lastInView_);
                  const QModelIndex changed = self->index(row);
                  emit self->dataChanged(changed, changed, {Qt::DecorationRole});
              })
        .onFailed(this, [self, row, serial = drawing.serial] {
            // Stopped, or a page the engine cannot draw: the row keeps its white page.
            if (self) self->finish(row, serial);
        });
}

bool ThumbnailModel::finish(int row, std::uint64_t serial) {
    const auto found = running_.find(row);
    // Also false when draw() or setDocument() has already erased the entry, so stale results are
    // dropped.
    if (found == running_.end() || found->second.serial != serial) return false;
    running_.erase(found);
    return true;
}

void ThumbnailModel::dropFarFrom(int first, int last) {
    if (pictures_.size() <= kThumbnailsKept) return;
    const auto distance = [first, last](int row) {
        return row < first ? first - row : std::max(0, row - last);
    };
    std::vector<int> rows;
    rows.reserve(pictures_.size());
    for (const auto& [row, picture] : pictures_) rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return distance(a) > distance(b); });
    // The guard at the top keeps this subtraction from wrapping. With 50 pictures and 48 kept, the
    // two farthest rows, sorted first, are erased.
    for (std::size_t i = 0; i < rows.size() - kThumbnailsKept; ++i) pictures_.erase(rows[i]);
}

}  // namespace quillet
