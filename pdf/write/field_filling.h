#pragma once

#include <string>

#include "pdf/read/form_field.h"
#include "pdf/write/embedded_font.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// Choice fields whose Ff has this bit accept text that is not an option.
constexpr int64_t kChoiceEditFlag = 0x40000;

// Writes one answer into one field: its value into every object of the
// field, and for every widget a state or a new appearance stream. Throws
// UserMessageError when the answer does not fit the field.
void fillField(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font, const FormField& field,
               const std::string& answer);

// A new appearance stream showing the text in one widget; its reference.
std::shared_ptr<PdfRef> textAppearance(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font,
                                       const FormField& field, const PdfDict& widget,
                                       const std::u16string& text, double fontSize, uint32_t colour);

}  // namespace quillet
