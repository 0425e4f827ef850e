#include "ui/fields/fields_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "ui/fields/field_editor.h"
#include "ui/fields/field_order.h"
#include "ui/fields/field_row.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr int kRowSpacing = 0;
}  // namespace

QString fieldsCardTitle(const AppContext& context, int changedCount) {
    return context.translate(QStringLiteral("Form fields ({n} changed)"), {{"n", changedCount}});
}

FieldsCard::FieldsCard(AppContext& context, QWidget* parent)
    : Card(parent),
      context_(context),
      title_(new QLabel(this)),
      required_(new QLabel(this)),
      hint_(new QLabel(context.translate(QStringLiteral("Tap a field here or on the page.")), this)),
      search_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("fieldsCard"));
    title_->setObjectName(QStringLiteral("fieldsCardTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    required_->setObjectName(QStringLiteral("requiredFieldsLeft"));
    required_->setProperty("soft", true);
    hint_->setObjectName(QStringLiteral("fieldsCardHint"));
    hint_->setProperty("soft", true);
    hint_->setWordWrap(true);
    hint_->setAccessibleName(hint_->text());
    search_->setObjectName(QStringLiteral("fieldSearch"));
    search_->setPlaceholderText(context.translate(QStringLiteral("Search fields")));
    search_->setAccessibleName(search_->placeholderText());
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, &FieldsCard::applySearch);
    contents()->addWidget(title_);
    contents()->addWidget(required_);
    contents()->addWidget(hint_);
    contents()->addWidget(search_);
    contents()->setSpacing(kRowSpacing);
    contents()->insertSpacing(1, 4);
    contents()->addSpacing(6);
    connect(&context.session, &EditingSession::changed, this, &FieldsCard::refresh);
    refresh();
}

void FieldsCard::refresh() {
    const EditingSession& session = context_.session;
    // The first fields of the form, in the order a reader meets them.
    std::vector<FormField> fillable = session.fillableFields();
    if (fillable.size() > kMaxFieldRows) fillable.resize(kMaxFieldRows);
    fillable = inPageOrder(std::move(fillable));
    setVisible(!fillable.empty());
    const QString title = fieldsCardTitle(context_, session.changedCount());
    title_->setText(title);
    title_->setAccessibleName(title);
    const int empty = session.emptyRequiredCount();
    required_->setVisible(empty > 0);
    required_->setText(context_.translate(QStringLiteral("Required and still empty: {n}"), {{"n", empty}}));
    required_->setAccessibleName(required_->text());

    std::vector<std::string> names;
    for (const FormField& field : fillable) names.push_back(field.fullName);
    const bool rebuilt = names != shownNames_;
    if (rebuilt) {
        shownNames_ = std::move(names);
        rebuild(fillable, fillable.size() > kLongFormFields);
    }
    // Rows are kept and given their new state, so a change of one answer
    // repaints rows instead of building them again.
    for (std::size_t i = 0; i < fillable.size(); ++i) {
        const FormField& field = fillable[i];
        rows_[i]->setState(field, session.currentValue(field),
                           session.answers().find(field.fullName) != nullptr);
    }
    // The search reads the rows' fields, which they hold only now.
    if (rebuilt) applySearch();
}

void FieldsCard::rebuild(const std::vector<FormField>& fields, bool grouped) {
    for (FieldRow* row : rows_) {
        // A row may be on the stack of its own click; it goes once that is over.
        row->hide();
        row->deleteLater();
    }
    for (const auto& [header, page] : headers_) delete header;
    rows_.clear();
    headers_.clear();
    search_->setVisible(grouped);
    if (!grouped) search_->clear();
    int page = -1;
    for (const FormField& field : fields) {
        if (grouped && fieldPage(field) != page) {
            page = fieldPage(field);
            auto* header =
                new QLabel(context_.translate(QStringLiteral("Page {n}"), {{"n", page + 1}}), this);
            header->setObjectName(QStringLiteral("fieldsPageHeader"));
            header->setProperty("soft", true);
            header->setContentsMargins(0, 8, 0, 2);
            contents()->addWidget(header);
            headers_.emplace_back(header, page);
        }
        addRow();
    }
}

void FieldsCard::addRow() {
    auto* row = new FieldRow(context_.colors, this);
    connect(row, &FieldRow::clicked, this, [this, row] {
        // The editor may open a dialog; it runs after the click has
        // finished, with the field as it was when the row was chosen.
        QTimer::singleShot(0, this, [this, field = row->field()] { open(field); });
    });
    // The page view follows the row that Tab brings the focus to.
    connect(row, &FieldRow::focused, this,
            [this, row] { context_.session.goToPage(fieldPage(row->field())); });
    contents()->addWidget(row);
    // Rows made after the window was built would otherwise join the end
    // of its focus chain; Tab walks them in order.
    setTabOrder(rows_.empty() ? static_cast<QWidget*>(search_) : rows_.back(), row);
    rows_.push_back(row);
}

void FieldsCard::applySearch() {
    const QString wanted = search_->text().trimmed();
    std::vector<int> pagesShown;
    for (FieldRow* row : rows_) {
        const bool match =
            wanted.isEmpty() || row->title().contains(wanted, Qt::CaseInsensitive) ||
            QString::fromStdString(row->field().fullName).contains(wanted, Qt::CaseInsensitive);
        row->setVisible(match);
        if (match) pagesShown.push_back(fieldPage(row->field()));
    }
    for (const auto& [header, page] : headers_)
        header->setVisible(std::find(pagesShown.begin(), pagesShown.end(), page) != pagesShown.end());
}

void FieldsCard::open(const FormField& field) {
    if (!field.placements.empty())
        context_.session.goToPage(static_cast<int>(field.placements.front().pageIndex));
    openFieldEditor(window(), context_, field);
}

}  // namespace quillet
