/*
 * Builds the side panel as a scroll area holding a column of cards. Two empty layouts are kept in
 * the column for the items and fields cards, and a separate layout below the scroll area holds the
 * save button. SaveCard is given that bottom layout, so what it puts there stays outside the
 * scrolling list.
 */
#include "ui/editor/side_panel.h"

#include <QScrollArea>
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
    : QWidget(parent), list_(new QScrollArea(this)), addItems_(new QVBoxLayout), fields_(new QVBoxLayout) {
    setObjectName(QStringLiteral("sidePanel"));
    setAccessibleName(QStringLiteral("Side panel"));
    list_->setObjectName(QStringLiteral("sidePanelList"));
    // A resizable widget with no horizontal bar makes the cards take the viewport's width rather
    // than scroll sideways.
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    auto* saveButton = new QVBoxLayout;
    saveButton->setContentsMargins(kPanelPadding, kCardGap, kPanelPadding, kCardGap);
    column->addWidget(new SaveCard(context, list, saveButton));
    column->addStretch(1);
    list_->setWidget(list);

    // The list takes stretch 1 so it fills whatever height the save button layout leaves.
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(list_, 1);
    panel->addLayout(saveButton);
}

}  // namespace quillet
