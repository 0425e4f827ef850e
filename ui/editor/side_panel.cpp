#include "ui/editor/side_panel.h"

#include <QVBoxLayout>

#include "ui/controls/style.h"
#include "ui/editor/document_card.h"
#include "ui/fields/fields_card.h"
#include "ui/items/add_items_card.h"
#include "ui/save/save_card.h"

namespace quillet {

namespace {
using namespace style::sidePanel;
}  // namespace

SidePanel::SidePanel(AppContext& context, QWidget* parent)
    : QScrollArea(parent), addItems_(new QVBoxLayout), fields_(new QVBoxLayout) {
    setObjectName(QStringLiteral("sidePanel"));
    setAccessibleName(QStringLiteral("Side panel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("cardList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    column->setSpacing(kCardGap);
    column->addWidget(new DocumentCard(context, list));
    addItems_->setContentsMargins(0, 0, 0, 0);
    fields_->setContentsMargins(0, 0, 0, 0);
    addItems_->addWidget(new AddItemsCard(context, list));
    column->addLayout(addItems_);
    column->addLayout(fields_);
    fields_->addWidget(new FieldsCard(context, list));
    column->addWidget(new SaveCard(context, list));
    column->addStretch(1);
    setWidget(list);
}

}  // namespace quillet
