#pragma once

#include <QFrame>

class QLabel;

namespace quillet {

struct AppContext;

// While a tool is armed: "Tap the page where the … should go." and "Cancel".
class ArmedToolBar : public QFrame {
    Q_OBJECT

public:
    explicit ArmedToolBar(AppContext& context, QWidget* parent = nullptr);
    void refresh();

private:
    AppContext& context_;
    QLabel* text_;
};

}  // namespace quillet
