/*
 * Applies the field locks carried by signatures to a form's fields, and reads a signed form.
 * readSignedForm collects the fields, reads the signatures against them, then runs
 * applyFieldLocks. For each signature with a lock, every field its rule covers becomes read-only
 * and marked as locked by a signature, and the signature records any locked name that matches no
 * field. A locked name covers the field of that exact name and every field whose full name
 * continues it after a dot.
 */
#include "pdf/read/field_locks.h"

#include <algorithm>
#include <string_view>

#include "pdf/read/field_catalogue.h"

namespace quillet {

namespace {

// Whether `name` is `locked` or a field below it.
bool isNamedBy(std::string_view name, std::string_view locked) {
    // Example: locked "a.b" covers "a.b" and "a.b.c" but not "a.bc" or "a". substr clamps a
    // shorter name, so "a" is compared with "a.b" and fails here.
    if (name.substr(0, locked.size()) != locked) return false;
    return name.size() == locked.size() || name[locked.size()] == '.';
}

bool namedByAny(const std::string& name, const std::vector<std::string>& locked) {
    return std::any_of(locked.begin(), locked.end(),
                       [&](const std::string& each) { return isNamedBy(name, each); });
}

// all locks every field, include locks the named fields and those below them, and exclude locks
// all the others.
bool locks(const FieldLockRule& rule, const std::string& name) {
    switch (rule.action) {
        case FieldLockRule::Action::all:
            return true;
        case FieldLockRule::Action::include:
            return namedByAny(name, rule.fields);
        case FieldLockRule::Action::exclude:
            return !namedByAny(name, rule.fields);
    }
    // Reached only by an action value outside the three listed; such a rule locks every field.
    return true;
}

// True when some name in the rule matches no field, either exactly or as an ancestor. A rule with
// no names gives false.
bool namesMissingField(const FieldLockRule& rule, const std::vector<FormField>& fields) {
    return std::any_of(rule.fields.begin(), rule.fields.end(), [&](const std::string& locked) {
        return std::none_of(fields.begin(), fields.end(),
                            [&](const FormField& field) { return isNamedBy(field.fullName, locked); });
    });
}

}  // namespace

void applyFieldLocks(std::vector<FormField>& fields, SignatureFacts& facts) {
    for (DocumentSignature& signature : facts.signatures) {
        if (!signature.lock) continue;
        for (FormField& field : fields)
            if (locks(*signature.lock, field.fullName)) {
                field.readOnly = true;
                field.lockedBySignature = true;
            }
        // Checked for every action, after the fields are marked, so an unmatched name never stops
        // the other names from locking.
        if (namesMissingField(*signature.lock, fields))
            signature.unreadable.emplace_back("fields the lock names that the form does not have");
    }
}

SignedForm readSignedForm(PdfDocument& document) {
    SignedForm form;
    form.fields = collectFields(document);
    form.signatures = readSignatures(document, form.fields);
    // Locks are applied only after readSignatures has read the unlocked fields, because the rules
    // come from the signatures themselves.
    applyFieldLocks(form.fields, form.signatures);
    return form;
}

}  // namespace quillet
