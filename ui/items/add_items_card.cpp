/*
 * Builds the side-panel card for placing items: a title and hint, a wrapping row of item chips, a
 * wrapping row of three signature buttons, and a combo box that lists each date style by showing
 * one example date in it. The buttons and the combo hand their work to the editing session or to
 * the photo and redraw flows, and the card keeps no state beyond its widget pointers. Each change
 * the session announces runs refresh, which shows or hides the redraw and forget buttons and moves
 * the combo to the session's date style, so the card follows the session rather than its own
 * clicks.
 */
#include "ui/items/add_items_card.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "ui/controls/icons.h"
#include "ui/controls/scroll_passing_combo_box.h"
#include "ui/items/flow_layout.h"
#include "ui/items/item_chip.h"
#include "ui/items/item_placement.h"
#include "ui/photo/signature_from_photo.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr int kChipGap = 8;
constexpr int kButtonGap = 4;
constexpr int kIconSide = 20;
// The date every format shows as its example.
constexpr CalendarDate kExampleDate{2026, 11, 18};
constexpr std::array<DateStyle, 4> kDateStyles{DateStyle::long_, DateStyle::us, DateStyle::day,
                                               DateStyle::iso};

// The English text is also the object name, so the button can be found by the same name in any
// interface language, while the accessible name takes the translated text; the icon gets a normal
// colour and a faded one for the disabled state.
QPushButton* textButton(AppContext& context, IconKind icon, const QString& english, QWidget* parent) {
    auto* button = new QPushButton(context.translate(english), parent);
    button->setObjectName(english);
    button->setAccessibleName(button->text());
    button->setProperty("role", "text");
    button->setIcon(
        lineIcon(icon, context.colors.primary, withOpacity(context.colors.text, kDisabledOpacity)));
    button->setIconSize(QSize(kIconSide, kIconSide));
    return button;
}

// Returns the holder to add to the card and hands back its FlowLayout through the reference,
// because the caller fills the layout but adds the holder.
QWidget* flowOf(QWidget* parent, int gap, FlowLayout*& layout) {
    auto* holder = new QWidget(parent);
    layout = new FlowLayout(holder, gap);
    return holder;
}
// A date is written left to right in the saved copy: in a right-to-left
// interface it is isolated so that it reads the same ("18 Nov 2026", not
// "Nov 2026 18").
QString readingInOwnDirection(const QString& text) {
    // In a left-to-right interface the text is returned unchanged; otherwise one mark is added
    // before it and one after it.
    if (!QGuiApplication::isRightToLeft()) return text;
    return QChar(0x2066) + text + QChar(0x2069);
}

}  // namespace

AddItemsCard::AddItemsCard(AppContext& context, QWidget* parent)
    : Card(parent), context_(context), dateFormat_(new ScrollPassingComboBox(this)) {
    setObjectName(QStringLiteral("addItemsCard"));
    auto* title = new QLabel(context.translate(QStringLiteral("Add to the page")), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    title->setFont(bold);
    auto* hint =
        new QLabel(context.translate(QStringLiteral(
                       "Choose an item, then tap the page. Drag to move it; use the corner dot to resize.")),
                   this);
    hint->setWordWrap(true);
    hint->setProperty("soft", true);
    contents()->addWidget(title);
    contents()->addWidget(hint);

    // flowOf fills in chips before addItemChips uses it.
    FlowLayout* chips = nullptr;
    contents()->addWidget(flowOf(this, kChipGap, chips));
    addItemChips(context, chips, this);

    FlowLayout* buttons = nullptr;
    QWidget* buttonRow = flowOf(this, kButtonGap, buttons);
    auto* photo = textButton(context, IconKind::photo, QStringLiteral("Signature from a photo"), buttonRow);
    redraw_ = textButton(context, IconKind::edit, QStringLiteral("Redraw signature"), buttonRow);
    forget_ = textButton(context, IconKind::trash, QStringLiteral("Forget my signature"), buttonRow);
    for (QPushButton* button : {photo, redraw_, forget_}) buttons->addWidget(button);
    contents()->addWidget(buttonRow);
    connect(photo, &QPushButton::clicked, this, [this] { signatureFromPhoto(window(), context_); });
    connect(redraw_, &QPushButton::clicked, this, [this] { redrawSignature(window(), context_); });
    // Forgetting goes straight to the session, and the buttons' visibility then follows through
    // refresh.
    connect(forget_, &QPushButton::clicked, this, [this] { context_.session.forgetDrawings(); });

    auto* dateLabel = new QLabel(context.translate(QStringLiteral("Date format")), this);
    dateLabel->setProperty("soft", true);
    contents()->addWidget(dateLabel);
    dateFormat_->setObjectName(QStringLiteral("dateFormat"));
    dateFormat_->setAccessibleName(dateLabel->text());
    // Each entry carries the style's number as item data, which both the handler and refresh look
    // up, so the order of kDateStyles only sets the order shown.
    for (DateStyle style : kDateStyles)
        dateFormat_->addItem(readingInOwnDirection(QString::fromStdString(formatDate(style, kExampleDate))),
                             static_cast<int>(style));
    // activated is emitted only on a user choice, not on setCurrentIndex, so refresh moving the
    // combo does not write the style back to the session.
    connect(dateFormat_, &QComboBox::activated, this, [this](int index) {
        context_.session.setDateStyle(static_cast<DateStyle>(dateFormat_->itemData(index).toInt()));
    });
    contents()->addWidget(dateFormat_);

    connect(&context.session, &EditingSession::changed, this, &AddItemsCard::refresh);
    // Run once so the buttons and combo match the session before any change signal arrives.
    refresh();
}

void AddItemsCard::refresh() {
    const UserDrawings& drawings = context_.session.drawings();
    // Redraw shows when there is either a signature or initials; forget shows only when there is
    // also rememberOnDevice.
    const bool hasDrawing = drawings.signature() || drawings.initials();
    redraw_->setVisible(hasDrawing);
    forget_->setVisible(hasDrawing && drawings.rememberOnDevice());
    // findData gives -1 for a style missing from kDateStyles, which clears the selection; setting
    // only on a difference skips redundant changes on every session signal.
    const int index = dateFormat_->findData(static_cast<int>(drawings.dateStyle()));
    if (index != dateFormat_->currentIndex()) dateFormat_->setCurrentIndex(index);
}

}  // namespace quillet
