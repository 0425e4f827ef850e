#include "ui/fields/field_editor.h"

namespace quillet {

void openFieldEditor(QWidget*, AppContext&, const FormField&) {}

}  // namespace quillet
