#pragma once

#include <vector>

#include "ui/controls/card.h"

class QBoxLayout;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QWidget;

namespace quillet {

struct AppContext;
class MessageBanner;

// "Save": the lock switch when the document has fields, the progress while
// busy, "Save signed PDF", then the error, the warnings and the check's
// summary, in that order. The button may stand in a place of its own
// instead, kept in sight below a long list.
class SaveCard : public Card {
    Q_OBJECT

public:
    // The button goes into buttonPlace when one is given.
    explicit SaveCard(AppContext& context, QWidget* parent = nullptr, QBoxLayout* buttonPlace = nullptr);
    void refresh();

private:
    AppContext& context_;
    QWidget* lockRow_;
    QCheckBox* lock_;
    QProgressBar* progress_;
    QPushButton* save_;
    QWidget* banners_;
    QString shownBanners_;
};

}  // namespace quillet
