#pragma once

#include <QPushButton>
#include <array>

#include "pdf/write/placed_item.h"

class QLayout;

namespace quillet {

struct AppContext;

// The kinds a chip places, in the order they are shown. Pictures come only
// from a photo, so they have no chip.
inline constexpr std::array<ItemKind, 6> kChipKinds{ItemKind::signature, ItemKind::initials, ItemKind::text,
                                                    ItemKind::date,      ItemKind::check,    ItemKind::cross};

// One kind to place: shown selected while its kind is armed; choosing it
// arms the kind, or disarms it when it already was.
class ItemChip : public QPushButton {
    Q_OBJECT

public:
    ItemChip(AppContext& context, ItemKind kind, QWidget* parent = nullptr);

    ItemKind kind() const { return kind_; }
    void refresh();

private:
    AppContext& context_;
    ItemKind kind_;
};

// Adds the six chips to the layout, in order.
void addItemChips(AppContext& context, QLayout* layout, QWidget* parent);

}  // namespace quillet
