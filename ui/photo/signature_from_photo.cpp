/*
 * Asks for a picture file and refuses it at once when it is too large. Otherwise it decodes the
 * file and cuts out the signature on a worker thread. The continuation restores the cursor, then
 * places the cut-out at the centre of the page or shows the result's notice.
 */
#include "ui/photo/signature_from_photo.h"

#include <QApplication>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "signatures/picture_decoder.h"
#include "signatures/signature_photo.h"
#include "ui/shell/app_context.h"
#include "ui/shell/file_dialogs.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

void placeCutOut(AppContext& context, SignaturePhotoResult result) {
    if (!result.cutOut) {
        showNotice(context, result.notice);
        return;
    }
    EditingSession& session = context.session;
    CutOut& cutOut = *result.cutOut;
    // The pixels move into shared, read-only storage for the item.
    const ItemPixels pixels{std::make_shared<const std::vector<std::uint8_t>>(std::move(cutOut.rgba)),
                            cutOut.width, cutOut.height};
    // The document may have closed while the worker ran; then there is no
    // page to place it on.
    const PageSize page = session.pageSize(session.currentPage());
    // When the item is not added, no drag notice follows.
    if (!session.addItem(ItemKind::image, page.width / 2, page.height / 2, pixels)) return;
    showNotice(context, QString::fromLatin1(kDragSignatureNotice));
}

}  // namespace

QFuture<void> signatureFromPhoto(QWidget* parent, AppContext& context) {
    const std::optional<QString> path = context.fileDialogs.choosePicture(parent);
    if (!path) return QtFuture::makeReadyFuture();
    // Refused before anything is read, as at the opening of a PDF.
    if (QFileInfo(*path).size() > kMaxPictureFileBytes) {
        showNotice(context, QString::fromLatin1(kPictureTooLargeMessage));
        return QtFuture::makeReadyFuture();
    }

    QApplication::setOverrideCursor(Qt::BusyCursor);
    return QtConcurrent::run(signatureFromPictureFile, *path)
        .then(&context.session, [&context](SignaturePhotoResult result) {
            QApplication::restoreOverrideCursor();
            placeCutOut(context, std::move(result));
        });
}

}  // namespace quillet
