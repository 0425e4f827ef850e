#include "ui/pad/signature_pad.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "signatures/ink_normalisation.h"
#include "ui/controls/dialog_button.h"
#include "ui/controls/dialog_heading.h"
#include "ui/controls/style.h"
#include "ui/pad/drawing_area.h"
#include "ui/pad/typed_name_panel.h"
#include "ui/shell/app_context.h"

namespace quillet {

namespace {
using namespace style::signaturePad;

// A tab's page: its widgets one under the other, pushed to the top.
QWidget* tabPage(QTabWidget* tabs, std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget(tabs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    for (QWidget* widget : widgets) column->addWidget(widget);
    column->addStretch(1);
    return page;
}

QLabel* softHint(const QString& text, QWidget* parent) {
    auto* hint = new QLabel(text, parent);
    QFont hintFont = hint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() * kHintScale);
    hint->setFont(hintFont);
    hint->setProperty("soft", true);
    return hint;
}

}  // namespace

SignaturePad::SignaturePad(AppContext& context, bool forInitials, bool remember, QWidget* parent)
    : QDialog(parent),
      tabs_(new QTabWidget(this)),
      area_(new DrawingArea(forInitials ? kInitialsAreaRatio : kSignatureAreaRatio, context.colors.outline,
                            this)),
      typed_(new TypedNamePanel(context, forInitials, this)),
      remember_(new QCheckBox(context.translate(QStringLiteral("Remember on this device")), this)),
      clear_(dialogButton(context.translate(QStringLiteral("Clear")), "clearButton", "text", this)),
      use_(dialogButton(context.translate(QStringLiteral("Use")), "useButton", "filled", this)) {
    const QString titleText = context.translate(forInitials ? QStringLiteral("Draw your initials")
                                                            : QStringLiteral("Draw your signature"));
    setObjectName(QStringLiteral("signaturePad"));
    setWindowTitle(titleText);
    setAccessibleName(titleText);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->setSizeConstraint(QLayout::SetFixedSize);

    column->addWidget(dialogHeading(titleText, kTitleScale, this));

    area_->setAccessibleName(context.translate(QStringLiteral("Signature drawing area")));
    tabs_->setObjectName(QStringLiteral("padTabs"));
    tabs_->setDocumentMode(true);
    tabs_->addTab(
        tabPage(tabs_,
                {softHint(context.translate(QStringLiteral("Use your finger, pen or mouse.")), this), area_}),
        context.translate(QStringLiteral("Draw")));
    tabs_->addTab(tabPage(tabs_, {typed_}), context.translate(QStringLiteral("Type")));
    column->addWidget(tabs_);

    column->addLayout(rememberBlock(context, remember));

    auto* cancel = dialogButton(context.translate(QStringLiteral("Cancel")), "cancelButton", "text", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(use_);
    column->addLayout(buttons);

    connect(clear_, &QPushButton::clicked, area_, &DrawingArea::clear);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(use_, &QPushButton::clicked, this, &SignaturePad::use);
    connect(area_, &DrawingArea::strokesChanged, this, &SignaturePad::updateButtons);
    connect(typed_, &TypedNamePanel::changed, this, &SignaturePad::updateButtons);
    connect(tabs_, &QTabWidget::currentChanged, this, &SignaturePad::updateButtons);
    if (typed_->drawing()) tabs_->setCurrentIndex(1);  // the user typed last time
    updateButtons();
}

QLayout* SignaturePad::rememberBlock(AppContext& context, bool remember) {
    remember_->setObjectName(QStringLiteral("rememberBox"));
    remember_->setAccessibleName(remember_->text());
    remember_->setChecked(remember);
    const QString keptText = context.translate(QStringLiteral("Kept only on this device, never uploaded."));
    remember_->setAccessibleDescription(keptText);
    auto* kept = new QLabel(keptText, this);
    kept->setProperty("soft", true);
    kept->setContentsMargins(kSecondLineIndent, 0, 0, 0);
    auto* block = new QVBoxLayout;
    block->setSpacing(0);
    block->addWidget(remember_);
    block->addWidget(kept);
    return block;
}

bool SignaturePad::typing() const {
    return tabs_->currentIndex() == 1;
}

void SignaturePad::use() {
    std::optional<InkDrawing> drawing =
        typing() ? typed_->drawing() : normaliseStrokes(area_->recorder().strokes());
    if (!drawing) return;
    result_ = PadResult{std::move(*drawing), remember_->isChecked()};
    accept();
}

void SignaturePad::updateButtons() {
    const bool drawn = area_->recorder().hasStrokes();
    clear_->setVisible(!typing());
    clear_->setEnabled(drawn);
    use_->setEnabled(typing() ? typed_->drawing().has_value() : drawn);
}

std::optional<PadResult> showSignaturePad(QWidget* parent, AppContext& context, bool forInitials,
                                          bool remember) {
    SignaturePad pad(context, forInitials, remember, parent);
    if (pad.exec() != QDialog::Accepted) return std::nullopt;
    return pad.result();
}

}  // namespace quillet
