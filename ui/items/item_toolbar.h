#pragma once

#include <QFrame>
#include <QRect>
#include <cstdint>

class QToolButton;

namespace quillet {

struct AppContext;

// How far above the selected item's box the toolbar's top stands, and how
// far beyond its right edge the toolbar ends, in logical pixels.
constexpr int kItemToolbarLift = 40;
constexpr int kItemToolbarOverhang = 6;

// The small bar over the selected item: "Edit text" (text and date items
// only) and "Delete".
class ItemToolbar : public QFrame {
    Q_OBJECT

public:
    ItemToolbar(AppContext& context, QWidget* parent);

    // Shows the bar for the item whose box is given in the parent's pixels.
    void place(std::int64_t id, bool editable, QRect box);

signals:
    void editRequested(std::int64_t id);

private:
    AppContext& context_;
    std::int64_t id_ = 0;
    QToolButton* edit_;
    QToolButton* delete_;
};

}  // namespace quillet
