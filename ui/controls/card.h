#pragma once

#include <QFrame>
#include <QVBoxLayout>

namespace quillet {

// A flat card: outlined, rounded, its contents stretched to its width.
class Card : public QFrame {
    Q_OBJECT

public:
    explicit Card(QWidget* parent = nullptr);
    QVBoxLayout* contents() const { return contents_; }

private:
    QVBoxLayout* contents_;
};

}  // namespace quillet
