/*
 * Builds the narrow layout's bottom bar: a horizontally scrolling strip of item chips above two
 * equal-width buttons. The sheet button opens a BottomSheet over the whole window, and "Save PDF"
 * starts the save flow. refresh runs on every session change. It relabels the sheet button by
 * whether fillable fields exist and disables saving while the session is busy.
 */
#include "ui/editor/bottom_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/controls/style.h"
#include "ui/editor/bottom_sheet.h"
#include "ui/items/item_chip.h"
#include "ui/save/save_flow.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
using namespace style::bottomBar;
}  // namespace

BottomBar::BottomBar(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      chipStrip_(new QScrollArea(this)),
      chips_(new QHBoxLayout),
      more_(new QPushButton(this)),
      save_(new QPushButton(context.translate(QStringLiteral("Save PDF")), this)) {
    setObjectName(QStringLiteral("bottomBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);

    // chipStrip_ is declared as a QWidget but is built as a QScrollArea in the initializer, so
    // this cast is valid.
    auto* strip = static_cast<QScrollArea*>(chipStrip_);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    auto* chipHolder = new QWidget;
    // chips_ was created without a parent and becomes the holder's layout here; the strip then
    // takes the holder.
    chips_->setParent(nullptr);
    chipHolder->setLayout(chips_);
    chips_->setContentsMargins(0, 0, 0, 0);
    chips_->setSpacing(kChipGap);
    addItemChips(context, chips_, chipHolder);
    // The stretch after the chips keeps them packed to the left when they all fit.
    chips_->addStretch(1);
    strip->setWidget(chipHolder);
    column->addWidget(chipStrip_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    more_->setObjectName(QStringLiteral("sheetButton"));
    more_->setProperty("role", "outlined");
    save_->setObjectName(QStringLiteral("savePdfButton"));
    save_->setAccessibleName(save_->text());
    save_->setProperty("role", "filled");
    buttons->addWidget(more_, 1);
    buttons->addWidget(save_, 1);
    column->addLayout(buttons);

    // The sheet takes the top-level window as its parent and deletes itself when closed, so no
    // pointer to it is kept.
    connect(more_, &QPushButton::clicked, this, [this] { new BottomSheet(context_, window()); });
    connect(save_, &QPushButton::clicked, this, [this] { saveSignedCopy(context_, this); });
    connect(&context.session, &EditingSession::changed, this, &BottomBar::refresh);
    refresh();
}

void BottomBar::refresh() {
    const EditingSession& session = context_.session;
    const QString text = context_.translate(
        session.fillableFields().empty() ? QStringLiteral("More") : QStringLiteral("Fields & more"));
    // A lone "&" would mark a shortcut letter.
    more_->setText(QString(text).replace(u'&', QStringLiteral("&&")));
    // The accessible name gets the unescaped text, because only the visible label treats "&" as a
    // marker.
    more_->setAccessibleName(text);
    save_->setEnabled(!session.busy());
}

}  // namespace quillet
