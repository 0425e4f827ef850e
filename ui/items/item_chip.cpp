/*
 * Checkable chip buttons, one for each kind in kChipKinds, that arm or disarm a kind for placing.
 * A click goes to chooseItemChip, and each chip's checked state is reset from the session's armed
 * kind whenever the session changes.
 */
#include "ui/items/item_chip.h"

#include <QLayout>

#include "ui/controls/icons.h"
#include "ui/items/item_placement.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr int kChipIconSide = 18;

// Cross and image fall through to the cross icon; images have no chip, so only the cross uses it.
IconKind chipIcon(ItemKind kind) {
    switch (kind) {
        case ItemKind::signature:
            return IconKind::penLine;
        case ItemKind::initials:
            return IconKind::squiggle;
        case ItemKind::text:
            return IconKind::textFields;
        case ItemKind::date:
            return IconKind::calendar;
        case ItemKind::check:
            return IconKind::checkMark;
        case ItemKind::cross:
        case ItemKind::image:
            break;
    }
    return IconKind::cross;
}
}  // namespace

ItemChip::ItemChip(AppContext& context, ItemKind kind, QWidget* parent)
    : QPushButton(parent), context_(context), kind_(kind) {
    const std::string_view label = itemKindLabel(kind);
    // The kinds' labels are the same in every language.
    const QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    setText(text);
    setAccessibleName(text);
    setObjectName(QStringLiteral("itemChip"));
    setProperty("chip", true);
    setCheckable(true);
    setIcon(
        lineIcon(chipIcon(kind), context.colors.primary, withOpacity(context.colors.text, kDisabledOpacity)));
    setIconSize(QSize(kChipIconSide, kChipIconSide));
    // The session decides whether the chip shows selected, not the click.
    connect(this, &QPushButton::clicked, this, [this] {
        // A checkable button has already toggled itself when clicked is emitted; toggling back
        // undoes that, so the look changes only when refresh reads the session.
        setChecked(!isChecked());
        chooseItemChip(window(), context_, kind_);
    });
    connect(&context.session, &EditingSession::changed, this, &ItemChip::refresh);
    refresh();
}

void ItemChip::refresh() {
    setChecked(context_.session.armedKind() == kind_);
}

void addItemChips(AppContext& context, QLayout* layout, QWidget* parent) {
    for (ItemKind kind : kChipKinds) layout->addWidget(new ItemChip(context, kind, parent));
}

}  // namespace quillet
