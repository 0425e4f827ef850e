/*
 * Shows the open document's name, its page and field counts, an optional notice banner and the
 * "Open another PDF" button in one card. refresh runs on every session change and rebuilds the
 * texts from the session. The banner is recreated only when the notice text changes.
 */
#include "ui/editor/document_card.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls/action_button.h"
#include "ui/controls/elided_label.h"
#include "ui/controls/message_banner.h"
#include "ui/home/pdf_chooser.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
// The document name wraps to at most two lines before it is elided.
constexpr int kNameLines = 2;
}  // namespace

// Three pages with two fillable fields give "3 pages · 2 fillable fields". Without any fields only
// the page part is returned. A document that has fields but none fillable shows "0 fillable
// fields".
QString documentCounts(const AppContext& context, int pages, bool hasFields, int fillable) {
    QString text = pages == 1 ? context.translate(QStringLiteral("{n} page"), {{"n", pages}})
                              : context.translate(QStringLiteral("{n} pages"), {{"n", pages}});
    if (!hasFields) return text;
    return text + QStringLiteral(" \u00b7 ") +
           (fillable == 1 ? context.translate(QStringLiteral("{n} fillable field"), {{"n", fillable}})
                          : context.translate(QStringLiteral("{n} fillable fields"), {{"n", fillable}}));
}

DocumentCard::DocumentCard(AppContext& context, QWidget* parent)
    : Card(parent),
      context_(context),
      name_(new ElidedLabel(this, kNameLines)),
      counts_(new QLabel(this)),
      openAnother_(new QPushButton(context.translate(QStringLiteral("Open another PDF")), this)) {
    setObjectName(QStringLiteral("documentCard"));
    name_->setObjectName(QStringLiteral("documentName"));
    QFont bold = name_->font();
    bold.setBold(true);
    // The name is bold and 10 % larger than the label's base font.
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    name_->setFont(bold);
    counts_->setObjectName(QStringLiteral("documentCounts"));
    counts_->setProperty("soft", true);
    showAsActionButton(openAnother_, "openAnotherButton", "outlined", IconKind::folder,
                       context.colors.primary, context.colors.text);
    connect(openAnother_, &QPushButton::clicked, this, [this] { choosePdf(context_, this); });
    contents()->addWidget(name_);
    contents()->addWidget(counts_);
    contents()->addWidget(openAnother_, 0, Qt::AlignLeft);
    connect(&context.session, &EditingSession::changed, this, &DocumentCard::refresh);
    refresh();
}

void DocumentCard::refresh() {
    const EditingSession& session = context_.session;
    name_->setText(session.fileName());
    const QString counts = documentCounts(context_, session.pageCount(), !session.fields().empty(),
                                          static_cast<int>(session.fillableFields().size()));
    counts_->setText(counts);
    counts_->setAccessibleName(counts);
    const std::optional<QString>& notice = session.noticeMessage();
    // An existing banner is kept only while its message equals the session's notice; otherwise it
    // is deleted, and a new one is made if a notice exists.
    if (!notice || !notice_ || notice_->message() != *notice) {
        delete notice_;
        notice_ = nullptr;
        if (notice) {
            notice_ = new MessageBanner(*notice, false, context_.colors.status, this);
            // Index 2 puts the banner after the name and counts and before the button.
            contents()->insertWidget(2, notice_);
        }
    }
    // Choosing another file is blocked while the session is busy, for example during an open.
    openAnother_->setEnabled(!session.busy());
}

}  // namespace quillet
