#pragma once

#include "ui/controls/card.h"

class QLabel;
class QPushButton;

namespace quillet {

struct AppContext;
class ElidedLabel;
class MessageBanner;

// The open document's name and counts, its notice, and "Open another PDF".
class DocumentCard : public Card {
    Q_OBJECT

public:
    explicit DocumentCard(AppContext& context, QWidget* parent = nullptr);
    void refresh();

private:
    AppContext& context_;
    ElidedLabel* name_;
    QLabel* counts_;
    MessageBanner* notice_ = nullptr;
    QPushButton* openAnother_;
};

// "2 pages · 4 fillable fields", in the interface's language: the fields
// part only when the document has form fields at all.
QString documentCounts(const AppContext& context, int pages, bool hasFields, int fillable);

}  // namespace quillet
