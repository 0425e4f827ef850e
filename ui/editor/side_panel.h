#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace quillet {

struct AppContext;

// Width of the side panel beside the page in the wide layout.
constexpr int kSidePanelWidth = 360;

// The scrolling list of cards: the document, the items to add, the fields
// (only when some can be filled) and saving, whose "Save signed PDF" stands
// below the list, in sight however long the list. The items and fields
// cards take the places kept for them.
class SidePanel : public QWidget {
    Q_OBJECT

public:
    explicit SidePanel(AppContext& context, QWidget* parent = nullptr);

    // Where the card of items to place goes, after the document card.
    QVBoxLayout* addItemsSlot() const { return addItems_; }
    // Where the fields card goes, at the end of the list.
    QVBoxLayout* fieldsSlot() const { return fields_; }
    QScrollArea* cardList() const { return list_; }

private:
    QScrollArea* list_;
    QVBoxLayout* addItems_;
    QVBoxLayout* fields_;
};

}  // namespace quillet
