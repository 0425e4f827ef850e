#pragma once

#include <QAbstractButton>
#include <QString>
#include <string>

#include "pdf/read/form_field.h"
#include "ui/controls/theme_colors.h"

namespace quillet {

// The kind a field's row shows and answers it as: a check box of several
// options (one a widget, say) is chosen among them like radio buttons.
FieldKind fieldRowKind(const FormField& field);

// The second line of a field's row: "Ticked" or "Not ticked" for a check
// box, otherwise the value on one line (line feeds read as spaces) or
// "Empty". Not translated.
QString fieldRowDetail(FieldKind kind, const std::string& currentValue);

// One compact row of the fields card: the kind's icon (in the success colour
// when the field has an answer), the display name and the second line, each
// on one line cut with an ellipsis. A click, Enter or Space activates it.
class FieldRow : public QAbstractButton {
    Q_OBJECT

public:
    FieldRow(const ThemeColors& colors, QWidget* parent = nullptr);

    void setState(const FormField& field, const std::string& currentValue, bool answered);
    const FormField& field() const { return field_; }
    const QString& title() const { return title_; }
    const QString& detail() const { return detail_; }
    bool answered() const { return answered_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The row took the keyboard focus.
    void focused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QFont detailFont() const;

    ThemeColors colors_;
    FormField field_;
    QString title_;
    QString detail_;
    bool answered_ = false;
};

}  // namespace quillet
