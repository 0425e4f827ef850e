#pragma once

#include <QFrame>
#include <QString>

namespace quillet {

// One or more lines of text cut with an ellipsis where the room ends.
class ElidedLabel : public QFrame {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr, int maxLines = 1);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int linesFor(int width) const;

    QString text_;
    int maxLines_;
};

}  // namespace quillet
