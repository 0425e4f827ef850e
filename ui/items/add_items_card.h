#pragma once

#include "ui/controls/card.h"

class QComboBox;
class QPushButton;

namespace quillet {

struct AppContext;

// "Add to the page": the item chips, the photo signature, redrawing and
// forgetting the drawings, and the style of new dates.
class AddItemsCard : public Card {
    Q_OBJECT

public:
    explicit AddItemsCard(AppContext& context, QWidget* parent = nullptr);
    void refresh();

private:
    AppContext& context_;
    QPushButton* redraw_;
    QPushButton* forget_;
    QComboBox* dateFormat_;
};

}  // namespace quillet
