#include "ui/fields/fields_card.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "ui/fields/field_editor.h"
#include "ui/fields/field_row.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr int kRowSpacing = 0;
}  // namespace

QString fieldsCardTitle(int changedCount) {
    return QStringLiteral("Form fields (%1 changed)").arg(changedCount);
}

FieldsCard::FieldsCard(AppContext& context, QWidget* parent)
    : Card(parent),
      context_(context),
      title_(new QLabel(this)),
      hint_(new QLabel(context.translate(QStringLiteral("Tap a field here or on the page.")), this)) {
    setObjectName(QStringLiteral("fieldsCard"));
    title_->setObjectName(QStringLiteral("fieldsCardTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    hint_->setObjectName(QStringLiteral("fieldsCardHint"));
    hint_->setProperty("soft", true);
    hint_->setWordWrap(true);
    hint_->setAccessibleName(hint_->text());
    contents()->addWidget(title_);
    contents()->addWidget(hint_);
    contents()->setSpacing(kRowSpacing);
    contents()->insertSpacing(1, 4);
    contents()->addSpacing(6);
    connect(&context.session, &EditingSession::changed, this, &FieldsCard::refresh);
    refresh();
}

void FieldsCard::refresh() {
    const EditingSession& session = context_.session;
    const std::vector<FormField> fillable = session.fillableFields();
    setVisible(!fillable.empty());
    const QString title = fieldsCardTitle(session.changedCount());
    title_->setText(title);
    title_->setAccessibleName(title);

    // Rows are kept and given their new state, so a change of one answer
    // repaints rows instead of building them again.
    const std::size_t count = std::min(fillable.size(), kMaxFieldRows);
    while (rows_.size() > count) {
        // A row may be on the stack of its own click; it goes once that is over.
        rows_.back()->hide();
        rows_.back()->deleteLater();
        rows_.pop_back();
    }
    while (rows_.size() < count) {
        auto* row = new FieldRow(context_.colors, this);
        connect(row, &FieldRow::clicked, this, [this, row] {
            // The editor may open a dialog; it runs after the click has
            // finished, with the field as it was when the row was chosen.
            QTimer::singleShot(0, this, [this, field = row->field()] { open(field); });
        });
        contents()->addWidget(row);
        // Rows made after the window was built would otherwise join the end
        // of its focus chain; Tab walks them in order.
        if (!rows_.empty()) setTabOrder(rows_.back(), row);
        rows_.push_back(row);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const FormField& field = fillable[i];
        rows_[i]->setState(field, session.currentValue(field),
                           session.answers().find(field.fullName) != nullptr);
    }
}

void FieldsCard::open(const FormField& field) {
    if (!field.placements.empty())
        context_.session.goToPage(static_cast<int>(field.placements.front().pageIndex));
    openFieldEditor(window(), context_, field);
}

}  // namespace quillet
