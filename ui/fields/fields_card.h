#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "ui/controls/card.h"

class QLabel;

namespace quillet {

struct AppContext;
struct FormField;
class FieldRow;

// The card lists no more fields than this; the rest are reached through
// their markers on the page.
constexpr std::size_t kMaxFieldRows = 300;

// "Form fields (2 changed)"; not translated.
QString fieldsCardTitle(int changedCount);

// The fields that can be filled, one row each, with the count of changed
// answers. Shown only while some field can be filled; follows every change
// of the session.
class FieldsCard : public Card {
    Q_OBJECT

public:
    explicit FieldsCard(AppContext& context, QWidget* parent = nullptr);

    void refresh();
    const std::vector<FieldRow*>& rows() const { return rows_; }

private:
    void open(const FormField& field);

    AppContext& context_;
    QLabel* title_;
    QLabel* hint_;
    std::vector<FieldRow*> rows_;
};

}  // namespace quillet
