#include "ui/shell/app_frame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

#include "pdf/write/sample_document.h"
#include "ui/editor/bottom_sheet.h"
#include "ui/editor/editor_screen.h"
#include "ui/home/home_screen.h"
#include "ui/home/pdf_chooser.h"
#include "ui/save/unsaved_changes.h"
#include "ui/shell/app_bar.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// The one local file a drag carries; nothing for several files or none.
std::optional<QString> droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    return urls.front().toLocalFile();
}

}  // namespace

AppFrame::AppFrame(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), appBar_(new AppBar(context, this)), body_(new QVBoxLayout) {
    setObjectName(QStringLiteral("appFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar_);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_, 1);

    connect(appBar_, &AppBar::sampleRequested, this,
            [this] { afterUnsavedChanges(context_, this, [this] { openSample(); }); });
    connect(appBar_, &AppBar::startOverRequested, this,
            [this] { afterUnsavedChanges(context_, this, [this] { context_.session.startOver(); }); });
    // A PDF dropped anywhere on the window opens as if it had been chosen.
    setAcceptDrops(true);
    connect(&context.session, &EditingSession::changed, this, &AppFrame::showScreen);
    wide_ = width() >= kWideLayoutMinWidth;
    appBar_->setWide(wide_);
    showScreen();
}

void AppFrame::openSample() {
    if (context_.session.busy()) return;
    context_.session.openDocument(FileBytes(buildSampleDocument()), QString::fromUtf8(kSampleDocumentName),
                                  std::nullopt);
}

void AppFrame::showScreen() {
    const bool hasDocument = context_.session.document() != nullptr;
    if (hasDocument && editor_ && editor_->isWide() == wide_) return;
    if (!hasDocument && home_) return;
    // A sheet belongs to the narrow editor it was opened from.
    for (BottomSheet* sheet : window()->findChildren<BottomSheet*>()) sheet->close();
    // Dropped once the current event is handled: the old screen may be the
    // one whose button started this.
    for (QWidget* old : {static_cast<QWidget*>(home_), static_cast<QWidget*>(editor_)}) {
        if (!old) continue;
        old->hide();
        body_->removeWidget(old);
        old->deleteLater();
    }
    home_ = nullptr;
    editor_ = nullptr;
    if (hasDocument) {
        editor_ = new EditorScreen(context_, wide_, this);
        body_->addWidget(editor_);
        editor_->show();
    } else {
        home_ = new HomeScreen(context_, this);
        body_->addWidget(home_);
        home_->show();
    }
    emit screenChanged();
}

void AppFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData())) event->acceptProposedAction();
}

void AppFrame::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = droppedFile(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the prompt and the open must not run
    // inside the platform's drag and drop.
    QTimer::singleShot(0, this, [this, path = *path] {
        afterUnsavedChanges(context_, this, [this, path] { openPdfFile(context_, this, path); });
    });
}

void AppFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kWideLayoutMinWidth;
    if (wide == wide_) return;
    wide_ = wide;
    appBar_->setWide(wide);
    showScreen();
}

}  // namespace quillet
