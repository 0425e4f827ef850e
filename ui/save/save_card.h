#pragma once

#include <vector>

#include "ui/controls/card.h"

class QCheckBox;
class QProgressBar;
class QPushButton;
class QWidget;

namespace quillet {

struct AppContext;
class MessageBanner;

// "Save": the lock switch when the document has fields, the progress while
// busy, "Save signed PDF", then the error, the warnings and the check's
// summary, in that order.
class SaveCard : public Card {
    Q_OBJECT

public:
    explicit SaveCard(AppContext& context, QWidget* parent = nullptr);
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
