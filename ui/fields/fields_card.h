#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/card.h"

class QLabel;
class QLineEdit;

namespace quillet {

struct AppContext;
struct FormField;
class FieldRow;

// The card lists no more fields than this; the rest are reached through
// their markers on the page.
constexpr std::size_t kMaxFieldRows = 300;

// "Form fields (2 changed)", in the interface's language.
QString fieldsCardTitle(const AppContext& context, int changedCount);

// A form with more fields than this gets a search box and a header for each
// page; a short one reads well without them.
constexpr std::size_t kLongFormFields = 12;

// The fields that can be filled, one row each in the order a reader meets
// them, with the count of changed answers and of required fields still
// empty. A long form's rows stand under their page's header and a search
// box keeps those whose name or label holds what is typed. A row taking the
// focus (Tab and Shift+Tab walk them) shows its page. Shown only while some
// field can be filled; follows every change of the session.
class FieldsCard : public Card {
    Q_OBJECT

public:
    explicit FieldsCard(AppContext& context, QWidget* parent = nullptr);

    void refresh();
    const std::vector<FieldRow*>& rows() const { return rows_; }

private:
    void open(const FormField& field);
    // Makes the rows (and headers) for the fields, in their order.
    void rebuild(const std::vector<FormField>& fields, bool grouped);
    void addRow();
    void applySearch();

    AppContext& context_;
    QLabel* title_;
    QLabel* required_;
    QLabel* hint_;
    QLineEdit* search_;
    std::vector<FieldRow*> rows_;
    // The page headers with the page each stands for.
    std::vector<std::pair<QLabel*, int>> headers_;
    // The names of the fields the rows were made for, in order.
    std::vector<std::string> shownNames_;
};

}  // namespace quillet
