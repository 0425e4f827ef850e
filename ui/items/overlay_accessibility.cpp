/*
 * Registers an accessibility factory that Qt asks for each object's interface. It returns custom
 * interfaces for field markers and item overlays, and nullptr for everything else so Qt's defaults
 * apply. A marker's role is button or static text depending on isButton, read again each time the
 * role is asked for. An item has the graphic role and a selectable state, marked selected from
 * isSelected.
 */
#include "ui/items/overlay_accessibility.h"

#include <QAccessibleWidget>

#include "ui/items/field_marker.h"
#include "ui/items/item_overlay.h"

namespace quillet {

namespace {

class MarkerAccessible : public QAccessibleWidget {
public:
    explicit MarkerAccessible(FieldMarker* marker)
        : QAccessibleWidget(marker, marker->isButton() ? QAccessible::Button : QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return static_cast<const FieldMarker*>(widget())->isButton() ? QAccessible::Button
                                                                     : QAccessible::StaticText;
    }
};

class ItemAccessible : public QAccessibleWidget {
public:
    explicit ItemAccessible(ItemOverlay* overlay) : QAccessibleWidget(overlay, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<const ItemOverlay*>(widget())->isSelected();
        return state;
    }
};

// The names compared are meta-object class names, namespace included.
QAccessibleInterface* overlayInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("quillet::FieldMarker"))
        return new MarkerAccessible(static_cast<FieldMarker*>(object));
    if (className == QLatin1String("quillet::ItemOverlay"))
        return new ItemAccessible(static_cast<ItemOverlay*>(object));
    return nullptr;
}

}  // namespace

void installOverlayAccessibility() {
    QAccessible::installFactory(overlayInterface);
}

}  // namespace quillet
