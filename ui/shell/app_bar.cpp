#include "ui/shell/app_bar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls/icons.h"
#include "ui/shell/app_context.h"
#include "ui/shell/language_picker.h"
#include "ui/shell/update_button.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr int kBarHeight = 64;
constexpr int kLogoSquare = 32;
constexpr int kLogoIcon = 20;
constexpr int kLogoRadius = 8;
constexpr int kEndGap = 8;
constexpr QRgb kLogoColour = 0x0681AE;

QLabel* makeLogo(QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(kLogoSquare, kLogoSquare);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(iconPixmap(IconKind::drawingPen, Qt::white, kLogoIcon));
    logo->setStyleSheet(QStringLiteral("QLabel#logo { background: %1; border-radius: %2px; }")
                            .arg(QColor(kLogoColour).name())
                            .arg(kLogoRadius));
    return logo;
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

    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Quillet"), this);
    title->setObjectName(QStringLiteral("appTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* maker = new QLabel(QStringLiteral("by morvane"), this);
    maker->setProperty("soft", true);
    QFont makerFont = maker->font();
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
    names->addStretch(1);
    names->addWidget(title);
    names->addWidget(maker);
    names->addStretch(1);
    row->addLayout(names, 1);

    extensions_->setSpacing(4);
    extensions_->addWidget(new UpdateButton(context, this));
    extensions_->addWidget(new LanguagePicker(context, this));
    row->addLayout(extensions_);

    const QColor iconColour = context.colors.text;
    const QColor disabled = withOpacity(iconColour, kDisabledOpacity);
    sample_->setObjectName(QStringLiteral("sampleButton"));
    sample_->setAccessibleName(sample_->text());
    sample_->setProperty("role", "text");
    connect(sample_, &QPushButton::clicked, this, &AppBar::sampleRequested);
    row->addWidget(sample_);

    const QString startOverText = context.translate(QStringLiteral("Start over"));
    startOver_->setObjectName(QStringLiteral("startOverButton"));
    startOver_->setAccessibleName(startOverText);
    startOver_->setToolTip(startOverText);
    startOver_->setIcon(lineIcon(IconKind::restart, iconColour, disabled));
    startOver_->setIconSize(QSize(24, 24));
    connect(startOver_, &QToolButton::clicked, this, &AppBar::startOverRequested);
    row->addWidget(startOver_);

    const QString moreText = context.translate(QStringLiteral("More"));
    more_->setObjectName(QStringLiteral("moreButton"));
    more_->setAccessibleName(moreText);
    more_->setToolTip(moreText);
    more_->setIcon(lineIcon(IconKind::more, iconColour, disabled));
    more_->setIconSize(QSize(24, 24));
    more_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("moreMenu"));
    // "Load sample" is the same in every language.
    QAction* loadSample = menu->addAction(QStringLiteral("Load sample"));
    loadSample->setObjectName(QStringLiteral("loadSampleAction"));
    connect(loadSample, &QAction::triggered, this, &AppBar::sampleRequested);
    QAction* startOver = menu->addAction(startOverText);
    startOver->setObjectName(QStringLiteral("startOverAction"));
    connect(startOver, &QAction::triggered, this, &AppBar::startOverRequested);
    more_->setMenu(menu);
    row->addWidget(more_);

    setWide(true);
    // An open is running: the actions that start another wait for it.
    connect(&context.session, &EditingSession::changed, this, [this, loadSample, &context] {
        sample_->setEnabled(!context.session.busy());
        loadSample->setEnabled(!context.session.busy());
    });
}

void AppBar::setWide(bool wide) {
    sample_->setVisible(wide);
    startOver_->setVisible(wide);
    more_->setVisible(!wide);
}

}  // namespace quillet
