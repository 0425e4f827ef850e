/*
 * Builds the scrollable home page: a centred column with the heading, the introduction, the
 * feature card, a slot for the error banner, a busy bar, "Choose PDF" and the limits. refresh
 * follows each change of the session: it swaps the banner when the error text changes, and while
 * the session is busy it shows the bar and disables the button. Because the scroll area does not
 * resize its page, layOutPage sets the page's size after every resize and every refresh.
 */
#include "ui/home/home_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/controls/action_button.h"
#include "ui/controls/card.h"
#include "ui/controls/icons.h"
#include "ui/controls/message_banner.h"
#include "ui/home/pdf_chooser.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// The widest the column grows; a narrower window shrinks it.
constexpr int kColumnMaxWidth = 640;
constexpr int kFeatureIconSide = 20;
constexpr int kOuterMargin = 24;

struct Feature {
    IconKind icon;
    const char* text;
};

// English source texts, passed through translate when each row is made.
constexpr Feature kFeatures[] = {
    {IconKind::padlock, "Contracts, IDs and forms are opened on this device and never uploaded."},
    {IconKind::textFields, "Typed text stays real text: searchable and selectable."},
    {IconKind::documentPen, "Fill every kind of form field, or lock the answers so they cannot be changed."},
    {IconKind::drawingPen,
     "Your signature is drawn as sharp vector ink, and can be remembered on this device."},
};

QWidget* featureRow(const AppContext& context, const Feature& feature, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* icon = new QLabel(row);
    icon->setPixmap(iconPixmap(feature.icon, context.colors.status.success, kFeatureIconSide));
    icon->setFixedSize(kFeatureIconSide, kFeatureIconSide);
    // AlignTop keeps the icon beside the first line when the text wraps.
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(context.translate(QString::fromUtf8(feature.text)), row);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

// The label's font, `scale` times its size.
void scaleFont(QLabel* label, qreal scale) {
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
}

QLabel* headingLabel(const AppContext& context) {
    auto* heading =
        new QLabel(context.translate(QStringLiteral("Sign and fill PDFs without uploading them")));
    heading->setObjectName(QStringLiteral("homeHeading"));
    heading->setWordWrap(true);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 2.0);
    headingFont.setWeight(QFont::ExtraBold);
    heading->setFont(headingFont);
    return heading;
}

QLabel* introductionLabel(const AppContext& context) {
    auto* line = new QLabel(context.translate(QStringLiteral(
        "Fill in forms, draw your signature, add initials, dates, text and check marks. The original "
        "pages stay exactly as they were - sharp text, nothing turned into a picture.")));
    line->setWordWrap(true);
    line->setProperty("soft", true);
    scaleFont(line, 1.1);
    return line;
}

Card* featureCard(const AppContext& context, QWidget* parent) {
    auto* features = new Card(parent);
    features->setObjectName(QStringLiteral("featureCard"));
    features->contents()->setSpacing(14);
    for (const Feature& feature : kFeatures)
        features->contents()->addWidget(featureRow(context, feature, features));
    return features;
}

QLabel* limitsLabel() {
    auto* limits = new QLabel(QStringLiteral("PDF up to 50 MB and 500 pages."));
    limits->setAlignment(Qt::AlignHCenter);
    limits->setProperty("soft", true);
    scaleFont(limits, 0.9);
    return limits;
}

}  // namespace

HomeScreen::HomeScreen(AppContext& context, QWidget* parent)
    : QScrollArea(parent),
      context_(context),
      bannerSlot_(new QVBoxLayout),
      progress_(new QProgressBar),
      choose_(new QPushButton(context.translate(QStringLiteral("Choose PDF")))) {
    setObjectName(QStringLiteral("homeScreen"));
    setAccessibleName(QStringLiteral("Home"));
    // The page keeps the size layOutPage gives it rather than the viewport's.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
    column_ = new QWidget(page);
    outer->addStretch(1);
    // The column gets a fixed width in layOutPage, so the two equal stretches split the spare
    // width and keep it centred.
    outer->addWidget(column_, 100);
    outer->addStretch(1);
    fillColumn();

    setWidget(page);
    connect(&context.session, &EditingSession::changed, this, &HomeScreen::refresh);
    // Called once here so the first view shows any error and busy state, and the page gets sized.
    refresh();
}

// What the application does, the place of the error banner, the open's
// progress, "Choose PDF" and the limits, from the top.
void HomeScreen::fillColumn() {
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(16);
    column->addWidget(headingLabel(context_));
    column->addWidget(introductionLabel(context_));
    column->addWidget(featureCard(context_, column_));
    // The banner slot is placed now, so a banner added later by refresh sits between the features
    // and the progress bar.
    column->addLayout(bannerSlot_);

    // A 0-0 range turns the bar into an indicator that moves without showing an amount.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setObjectName(QStringLiteral("openProgress"));
    progress_->setAccessibleName(QStringLiteral("Opening"));
    column->addWidget(progress_);

    showAsActionButton(choose_, "choosePdfButton", "filled", IconKind::upload, context_.colors.onPrimary,
                       context_.colors.text);
    choose_->setCursor(Qt::PointingHandCursor);
    connect(choose_, &QPushButton::clicked, this, [this] { choosePdf(context_, this); });
    column->addWidget(choose_);

    column->addWidget(limitsLabel());
    column->addStretch(1);
}

// The page is sized here, not left to the scroll area: wrapped text asks for
// the height it needs at the column's real width, and nothing scrolls that fits.
void HomeScreen::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layOutPage();
}

void HomeScreen::layOutPage() {
    const int width = viewport()->width();
    // A 500-pixel viewport gives 500 - 48 = 452; a 1000-pixel one gives 640. The floor of 1 guards
    // tiny windows.
    const int columnWidth = std::max(1, std::min(kColumnMaxWidth, width - 2 * kOuterMargin));
    column_->setFixedWidth(columnWidth);
    const int forWidth = column_->layout()->totalHeightForWidth(columnWidth);
    // totalHeightForWidth is not positive for a layout without height-for-width, so the column's
    // size hint is used then.
    const int needed = (forWidth > 0 ? forWidth : column_->sizeHint().height()) + 2 * kOuterMargin;
    // At least the viewport's height, so nothing scrolls when the content fits; the width always
    // equals the viewport's, matching the hidden horizontal bar.
    widget()->resize(width, std::max(viewport()->height(), needed));
}

void HomeScreen::refresh() {
    const EditingSession& session = context_.session;
    const std::optional<QString>& error = session.errorMessage();
    // A banner that already shows the same message is kept; it is replaced when the text differs
    // and removed when the error clears.
    if (!banner_ || !error || banner_->message() != *error) {
        delete banner_;
        banner_ = nullptr;
        if (error) {
            banner_ = new MessageBanner(*error, true, context_.colors.status);
            bannerSlot_->addWidget(banner_);
        }
    }
    progress_->setVisible(session.busy());
    // Disabled while busy so a second open cannot start during the first.
    choose_->setEnabled(!session.busy());
    // A banner appearing or going, or the bar showing or hiding, changes the column's height.
    layOutPage();
}

}  // namespace quillet
