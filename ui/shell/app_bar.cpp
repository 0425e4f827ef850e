/*
 * Builds the bar as one row: the logo, the two name lines taking the spare width, the slot with
 * the update button and the language picker, then Sample, Start over and More. Sample and Start
 * over exist twice, as bar buttons and as actions in More's menu, and both forms emit the same two
 * signals. setWide shows either the two buttons or More, never both. Session changes drive the
 * enabled state of Sample and of the menu's Load sample, so neither can start a new open while the
 * session is busy.
 */
#include "ui/shell/app_bar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls/icon_button.h"
#include "ui/controls/icons.h"
#include "ui/controls/style.h"
#include "ui/shell/app_context.h"
#include "ui/shell/language_picker.h"
#include "ui/shell/update_button.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
using namespace style::appBar;

QLabel* makeLogo(QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("logo"));
    // A fixed square keeps the logo's size when the bar is squeezed.
    logo->setFixedSize(kLogoSquare, kLogoSquare);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(iconPixmap(IconKind::drawingPen, Qt::white, kLogoIcon));
    // The rule is scoped to the logo's object name so it reaches no other label; the colour goes
    // in as its #rrggbb name.
    logo->setStyleSheet(QStringLiteral("QLabel#logo { background: %1; border-radius: %2px; }")
                            .arg(QColor(kLogoColour).name())
                            .arg(kLogoRadius));
    return logo;
}

// The name over the maker, beginning at the bar's start.
QVBoxLayout* makeNames(QWidget* parent) {
    auto* title = new QLabel(QStringLiteral("Quillet"), parent);
    title->setObjectName(QStringLiteral("appTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Scaled from the inherited size: a 10 pt font becomes 12 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    title->setMinimumWidth(0);
    // An ignored horizontal policy with no minimum width lets the bar cut the names short instead
    // of forcing the window wider.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* maker = new QLabel(QStringLiteral("by morvane"), parent);
    maker->setProperty("soft", true);
    QFont makerFont = maker->font();
    // A 10 pt font becomes 8.5 pt.
    makerFont.setPointSizeF(makerFont.pointSizeF() * 0.85);
    maker->setFont(makerFont);
    maker->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Absolute alignment: the names are Latin text, which Qt would otherwise
    // align to the left also in a right-to-left bar.
    const Qt::Alignment start =
        Qt::AlignAbsolute | Qt::AlignVCenter |
        (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    title->setAlignment(start);
    maker->setAlignment(start);

    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    // Equal stretches above and below centre the two lines in the bar's height.
    names->addStretch(1);
    names->addWidget(title);
    names->addWidget(maker);
    names->addStretch(1);
    return names;
}
}  // namespace

AppBar::AppBar(AppContext& context, QWidget* parent)
    : QFrame(parent),
      extensions_(new QHBoxLayout),
      sample_(new QPushButton(context.translate(QStringLiteral("Sample")), this)),
      startOver_(new QToolButton(this)),
      more_(new QToolButton(this)) {
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, kEndGap, 0);
    row->setSpacing(8);
    row->addWidget(makeLogo(this));
    // Stretch 1 gives the names all spare width, pushing the remaining controls to the bar's end.
    row->addLayout(makeNames(this), 1);

    extensions_->setSpacing(4);
    extensions_->addWidget(new UpdateButton(context, this));
    extensions_->addWidget(new LanguagePicker(context, this));
    row->addLayout(extensions_);

    // Returned so the busy handler below can disable the menu entry along with the button.
    QAction* loadSample = setUpSessionActions(context);
    row->addWidget(sample_);
    row->addWidget(startOver_);
    row->addWidget(more_);

    // The bar starts wide until its owner calls setWide again.
    setWide(true);
    // An open is running: the actions that start another wait for it.
    connect(&context.session, &EditingSession::changed, this, [this, loadSample, &context] {
        // The state is set only on a change signal; until the first one, both stay enabled.
        sample_->setEnabled(!context.session.busy());
        loadSample->setEnabled(!context.session.busy());
    });
}

// "Sample" and "Start over" for the wide bar, and the "More" menu that holds
// both in the narrow one; gives the menu's "Load sample".
QAction* AppBar::setUpSessionActions(const AppContext& context) {
    sample_->setObjectName(QStringLiteral("sampleButton"));
    sample_->setAccessibleName(sample_->text());
    sample_->setProperty("role", "text");
    // The button and the menu action emit the same signal, so listeners handle one request
    // whichever form is visible.
    connect(sample_, &QPushButton::clicked, this, &AppBar::sampleRequested);

    const QString startOverText = context.translate(QStringLiteral("Start over"));
    startOver_->setObjectName(QStringLiteral("startOverButton"));
    showAsIconButton(startOver_, IconKind::restart, startOverText, context.colors.text, kActionIconSide,
                     kDisabledOpacity);
    connect(startOver_, &QToolButton::clicked, this, &AppBar::startOverRequested);

    more_->setObjectName(QStringLiteral("moreButton"));
    showAsIconButton(more_, IconKind::more, context.translate(QStringLiteral("More")), context.colors.text,
                     kActionIconSide, kDisabledOpacity);
    // InstantPopup opens the menu on any click, with no separate arrow part.
    more_->setPopupMode(QToolButton::InstantPopup);
    // The menu is parented to More, so it goes when More goes.
    auto* menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("moreMenu"));
    // "Load sample" is the same in every language.
    QAction* loadSample = menu->addAction(QStringLiteral("Load sample"));
    loadSample->setObjectName(QStringLiteral("loadSampleAction"));
    connect(loadSample, &QAction::triggered, this, &AppBar::sampleRequested);
    // Start over's menu entry reuses the translated text of the bar button.
    QAction* startOver = menu->addAction(startOverText);
    startOver->setObjectName(QStringLiteral("startOverAction"));
    connect(startOver, &QAction::triggered, this, &AppBar::startOverRequested);
    more_->setMenu(menu);
    return loadSample;
}

void AppBar::setWide(bool wide) {
    sample_->setVisible(wide);
    startOver_->setVisible(wide);
    more_->setVisible(!wide);
}

}  // namespace quillet
