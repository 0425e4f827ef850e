#pragma once

class QWidget;

namespace quillet {

struct AppContext;
struct FormField;

// The dialog that changes one field's answer: a choice for check boxes,
// radio buttons, combo and list boxes, a text entry for text fields.
void openFieldEditor(QWidget* parent, AppContext& context, const FormField& field);

}  // namespace quillet
