#pragma once

#include <QPointF>
#include <QWidget>
#include <string>

#include "pdf/read/form_field.h"

namespace quillet {

struct AppContext;

// A field marker is never smaller than this, in logical pixels.
constexpr int kMinMarkerSide = 4;

// How a marker looks: its kind of fill and what it shows inside.
struct MarkerLook {
    bool fillable = false;  // neither read-only nor a signature or push field
    bool answered = false;  // the user has answered it in this session
    std::string value;      // the field's current value
};

// One placement of a form field on the current page: a tinted box that says
// whether the field is answered, with its tick, cross, value or "Sign here".
// A tap opens the field (or signs a signature field); while a kind is armed,
// the tap goes to the page instead.
class FieldMarker : public QWidget {
    Q_OBJECT

public:
    FieldMarker(AppContext& context, const FormField& field, const FieldPlacement& placement, QWidget* page);

    // Places and paints the marker for the session's state at the scale.
    void show(const MarkerLook& look, double scale);
    const FormField& field() const { return field_; }
    bool isButton() const { return look_.fillable; }

signals:
    void tapped(QPointF onPage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void open();
    void paintValue(QPainter& painter) const;

    AppContext& context_;
    FormField field_;
    FieldPlacement placement_;
    MarkerLook look_;
    double scale_ = 1;
    bool pressed_ = false;
    bool shown_ = false;
};

}  // namespace quillet
