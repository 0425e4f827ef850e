#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace quillet {

struct StatusColors;

// A framed row of an icon and a message shown as it stands: an error in the
// error colour, information in the warning colour.
class MessageBanner : public QFrame {
    Q_OBJECT

public:
    MessageBanner(const QString& message, bool isError, const StatusColors& colors,
                  QWidget* parent = nullptr);
    QString message() const;
    bool isError() const { return isError_; }

private:
    QLabel* text_;
    bool isError_;
};

}  // namespace quillet
