/*
 * Builds the Save card and keeps it in step with the session. refresh runs on every session
 * change: it shows the lock row only when the document has form fields, and while the session is
 * busy it shows the progress bar and disables Save. The banner column is rebuilt only when the
 * kinds and texts of its banners change, which is compared through one string key.
 */
#include "ui/save/save_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/save_check_summary.h"
#include "ui/controls/action_button.h"
#include "ui/controls/message_banner.h"
#include "ui/save/save_flow.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// The second line of the switch row starts under its first line's text.
constexpr int kSwitchTextIndent = 44;

struct Banner {
    QString text;
    bool isError;
};

// The order is the error, then each save warning, then the summary of the last save check.
std::vector<Banner> bannersOf(const EditingSession& session) {
    std::vector<Banner> banners;
    if (session.errorMessage()) banners.push_back({*session.errorMessage(), true});
    for (const std::string& warning : session.saveWarnings())
        banners.push_back({QString::fromStdString(warning), false});
    if (session.lastCheck())
        banners.push_back({QString::fromStdString(describeSaveCheck(*session.lastCheck())), false});
    return banners;
}

QString keyOf(const std::vector<Banner>& banners) {
    QString key;
    // Each banner adds its kind letter, its text and a newline, so an error "Disk full" followed
    // by a note "Checked" gives E, "Disk full", newline, I, "Checked", newline. Equal lists give
    // equal keys.
    for (const Banner& banner : banners) key += (banner.isError ? u'E' : u'I') + banner.text + u'\n';
    return key;
}

}  // namespace

SaveCard::SaveCard(AppContext& context, QWidget* parent, QBoxLayout* buttonPlace)
    : Card(parent),
      context_(context),
      lockRow_(new QWidget(this)),
      lock_(new QCheckBox(context.translate(QStringLiteral("Lock the answers")), lockRow_)),
      progress_(new QProgressBar(this)),
      save_(new QPushButton(QStringLiteral("Save signed PDF"), this)),
      banners_(new QWidget(this)) {
    setObjectName(QStringLiteral("saveCard"));
    auto* title = new QLabel(context.translate(QStringLiteral("Save")), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    title->setFont(bold);
    contents()->addWidget(title);

    auto* lockColumn = new QVBoxLayout(lockRow_);
    lockColumn->setContentsMargins(0, 0, 0, 0);
    lockColumn->setSpacing(2);
    lock_->setObjectName(QStringLiteral("lockAnswersSwitch"));
    lock_->setAccessibleName(lock_->text());
    lockColumn->addWidget(lock_);
    auto* explanation = new QLabel(context.translate(QStringLiteral(
                                       "Form answers become part of the page and can no longer be edited.")),
                                   lockRow_);
    explanation->setWordWrap(true);
    explanation->setProperty("soft", true);
    explanation->setContentsMargins(kSwitchTextIndent, 0, 0, 0);
    lockColumn->addWidget(explanation);
    connect(lock_, &QCheckBox::toggled, this, [this](bool on) {
        // The session is written only on a real change, so refresh setting the box from the
        // session does not write the value back.
        if (on != context_.session.lockAnswers()) context_.session.setLockAnswers(on);
    });
    contents()->addWidget(lockRow_);

    // A range of 0 to 0 turns the bar into a busy indicator with no value.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setObjectName(QStringLiteral("saveProgress"));
    contents()->addWidget(progress_);

    showAsActionButton(save_, "saveSignedPdfButton", "filled", IconKind::download, context.colors.onPrimary,
                       context.colors.text);
    connect(save_, &QPushButton::clicked, this, [this] { saveSignedCopy(context_, this); });
    // With a buttonPlace, the button sits in that layout instead of the card's contents.
    if (buttonPlace)
        buttonPlace->addWidget(save_);
    else
        contents()->addWidget(save_);

    auto* bannerColumn = new QVBoxLayout(banners_);
    bannerColumn->setContentsMargins(0, 0, 0, 0);
    bannerColumn->setSpacing(8);
    contents()->addWidget(banners_);

    connect(&context.session, &EditingSession::changed, this, &SaveCard::refresh);
    refresh();
}

void SaveCard::refresh() {
    const EditingSession& session = context_.session;
    lockRow_->setVisible(!session.fields().empty());
    {
        const QSignalBlocker blocker(lock_);
        // The blocker stops setChecked from emitting toggled back into the session.
        lock_->setChecked(session.lockAnswers());
    }
    progress_->setVisible(session.busy());
    save_->setEnabled(!session.busy());

    const std::vector<Banner> banners = bannersOf(session);
    const QString key = keyOf(banners);
    // The same key means the same banners are already shown, so the widgets are not rebuilt on
    // every change.
    if (key == shownBanners_) return;
    shownBanners_ = key;
    // Only the direct child widgets, which are the banners, are deleted; deleting them also takes
    // them out of the column layout.
    for (QWidget* old : banners_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete old;
    for (const Banner& banner : banners)
        banners_->layout()->addWidget(
            new MessageBanner(banner.text, banner.isError, context_.colors.status, banners_));
    banners_->setVisible(!banners.empty());
}

}  // namespace quillet
