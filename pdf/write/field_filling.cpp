/*
 * Writes one answer into a form field through the update. Checkboxes and radio buttons go to
 * fillButton, which sets the value and each widget's shown state. Every other kind goes to
 * fillText, which checks length, options and writable characters before setting the value and
 * building a new appearance for each widget. Each change copies the newest version of the field or
 * widget dictionary, sets the entries and replaces the object, so several changes to one object
 * within a save build on each other.
 */
#include "pdf/write/field_filling.h"

#include <algorithm>
#include <optional>

#include "errors/user_message_error.h"
#include "pdf/read/field_catalogue.h"
#include "pdf/read/form_field.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/text_string.h"
#include "pdf/write/default_appearance.h"
#include "pdf/write/pdf_serializer.h"
#include "pdf/write/shaped_line_text.h"
#include "pdf/write/stored_answer.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

using Entries = std::vector<PdfDict::Entry>;

std::string quotedName(const std::string& text) {
    return "\"" + text + "\"";
}

void setObjectEntries(PdfUpdate& update, const FormField& field, const FieldObject& object,
                      const Entries& entries) {
    // Without a reference there is no object to replace, so the fill is refused.
    if (!object.ref)
        throw UserMessageError(ErrorKind::unsupported, "The field " + quotedName(field.fullName) +
                                                           " cannot be changed in this file.");
    // Resolving through the update picks up a replacement made earlier in this save; the
    // dictionary as first read is the fallback.
    auto current = asShared<PdfDict>(update.resolve(object.ref));
    auto copy = current ? current->copy() : object.dict->copy();
    for (const auto& [key, value] : entries) copy->set(key, value);
    update.replaceObject(*object.ref, copy);
}

void setWidgetEntries(PdfUpdate& update, const FormField& field, const FieldObject& object,
                      const WidgetAnnotation& widget, const Entries& entries) {
    // A merged field and widget share one object, so their entries go to the field object; so do
    // those of a widget without a reference.
    const bool merged = object.ref && widget.ref && widget.ref->number == object.ref->number &&
                        widget.ref->generation == object.ref->generation;
    if (!widget.ref || merged) {
        setObjectEntries(update, field, object, entries);
        return;
    }
    auto current = asShared<PdfDict>(update.resolve(widget.ref));
    auto copy = current ? current->copy() : widget.dict->copy();
    for (const auto& [key, value] : entries) copy->set(key, value);
    update.replaceObject(*widget.ref, copy);
}

[[noreturn]] void notAnOption(const std::string& answer, const FormField& field) {
    throw UserMessageError(ErrorKind::unsupported,
                           quotedName(answer) + " is not an option of " + quotedName(field.fullName) + ".");
}

bool hasNormalState(PdfDocument& document, const WidgetAnnotation& widget, const std::string& stateName) {
    if (auto* appearances = as<PdfDict>(document.resolve(widget.dict->get("AP"))))
        if (auto* normal = as<PdfDict>(document.resolve(appearances->get("N"))))
            return normal->has(stateName);
    return false;
}

void fillButton(PdfDocument& document, PdfUpdate& update, const FormField& field, const std::string& answer) {
    std::string state = "Off";
    // The widget that an option labelled by Opt stands for is the only one it turns on.
    const PdfDict* onlyWidget = nullptr;
    // Any answer that is not an on state leaves "Off", so every widget gets AS Off.
    if (isOnState(answer)) {
        const std::optional<size_t> index = optionIndex(field, answer);
        // An on answer must name one of the field's options.
        if (!index) notAnOption(answer, field);
        state = *stateOfOption(field, answer);
        onlyWidget = widgetOfOption(field, *index);
    }
    // State names are read one character a byte; write them back so.
    const std::string stateName = utf8ToLatin1(state);
    // Every object of the field takes the value, and each widget shows the
    // state when it has it among its own (and is the option's widget).
    for (const FieldObject& object : objectsOf(field)) {
        setObjectEntries(update, field, object, {{"V", std::make_shared<PdfName>(stateName)}});
        for (const WidgetAnnotation& widget : object.widgets) {
            // Widgets are matched by dictionary identity; a widget lacking the state among its
            // normal appearances shows Off.
            const bool on = (!onlyWidget || widget.dict.get() == onlyWidget) &&
                            hasNormalState(document, widget, stateName);
            setWidgetEntries(update, field, object, widget,
                             {{"AS", std::make_shared<PdfName>(on ? stateName : std::string("Off"))}});
        }
    }
}

size_t codePointCount(std::u16string_view text) {
    size_t count = 0;
    // nextCodePoint advances i past one code point, so a surrogate pair counts once: "a" followed
    // by U+1F600 is three units but two code points.
    for (size_t i = 0; i < text.size();) {
        nextCodePoint(text, i);
        ++count;
    }
    return count;
}

std::string defaultAppearanceText(PdfDocument& document, const std::shared_ptr<PdfDict>& dict) {
    // The field's own or inherited DA comes first, then the form-wide DA; with neither, textOf
    // gives empty text, which parses to size 0 and black.
    PdfObjectPtr da = inheritedValue(document, dict, "DA");
    if (!da) {
        if (auto* acroForm = as<PdfDict>(document.resolve(catalog(document)->get("AcroForm"))))
            da = document.resolve(acroForm->get("DA"));
    }
    return textOf(da);
}

bool isOption(const FormField& field, const std::string& text) {
    return std::any_of(field.options.begin(), field.options.end(),
                       [&](const std::string& option) { return fieldText(field, option) == text; });
}

// A comb field takes one cluster (what a reader takes for one letter) to a
// box; any other field at most its number of characters.
void refuseBeyondLimit(EmbeddedFont& font, const FormField& field, const std::u16string& text) {
    // A missing, zero or negative MaxLen means no limit.
    if (!field.maxLen || *field.maxLen <= 0) return;
    const auto limit = static_cast<uint64_t>(*field.maxLen);
    if (field.comb) {
        const std::size_t clusters = clusterStarts(font, text).size();
        if (clusters > limit)
            throw UserMessageError(ErrorKind::beyondLimits,
                                   quotedName(field.fullName) + " has " + std::to_string(limit) +
                                       " boxes; this answer needs " + std::to_string(clusters) + ".");
        return;
    }
    // MaxLen 5 with six code points is refused.
    if (codePointCount(text) > limit)
        throw UserMessageError(ErrorKind::beyondLimits, quotedName(field.fullName) + " allows at most " +
                                                            std::to_string(limit) + " characters.");
}

void fillText(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font, const FormField& field,
              const std::string& answer) {
    const std::string text = fieldText(field, answer);
    const std::u16string text16 = utf8ToUtf16(text);
    // All checks run before any object is replaced.
    refuseBeyondLimit(font, field, text16);
    const bool choice = field.kind == FieldKind::combo || field.kind == FieldKind::list;
    // An empty answer or a field without options skips this check; a value outside the options
    // needs the edit flag in Ff.
    if (choice && !text.empty() && !field.options.empty() && !isOption(field, text)) {
        auto* flags = as<PdfNumber>(document.resolve(field.dict->get("Ff")));
        if (!flags || !(flags->integerPart() & kChoiceEditFlag)) notAnOption(answer, field);
    }
    if (const std::optional<Unwritable> refused = unwritable(font, text16)) {
        // A font failure is rethrown as it is; otherwise the message lists the characters.
        if (refused->fontFailure) throw *refused->fontFailure;
        throw UserMessageError(ErrorKind::unsupported, "These characters cannot be written into " +
                                                           quotedName(field.fullName) + ": " +
                                                           refused->characters);
    }
    for (const FieldObject& object : objectsOf(field)) {
        setObjectEntries(update, field, object, {{"V", std::make_shared<PdfString>(encodeTextString(text))}});
        // DA is read for each field object, so objects with different inherited DA can get
        // different sizes and colours.
        const DefaultAppearance appearance =
            parseDefaultAppearance(defaultAppearanceText(document, object.dict));
        for (const WidgetAnnotation& widget : object.widgets) {
            auto ref = textAppearance(document, update, font, field, *widget.dict, text16,
                                      appearance.fontSize, appearance.colour);
            // The new AP holds only the normal appearance N and replaces the widget's whole AP.
            auto ap = std::make_shared<PdfDict>();
            ap->set("N", ref);
            setWidgetEntries(update, field, object, widget, {{"AP", ap}});
        }
    }
}

}  // namespace

void fillField(PdfDocument& document, PdfUpdate& update, EmbeddedFont& font, const FormField& field,
               const std::string& answer) {
    // Every kind other than checkbox and radio, combo and list included, goes to fillText.
    if (field.kind == FieldKind::checkbox || field.kind == FieldKind::radio)
        fillButton(document, update, field, answer);
    else
        fillText(document, update, font, field, answer);
}

}  // namespace quillet
