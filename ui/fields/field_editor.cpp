#include "ui/fields/field_editor.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "pdf/read/form_field.h"
#include "platform/asset_folder.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/fields/field_choice_dialog.h"
#include "ui/fields/field_display_name.h"
#include "ui/fields/field_row.h"
#include "ui/items/certification_refusal.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// The longest answer a text field takes when the document sets no MaxLen.
constexpr int kDefaultTextLimit = 2000;

inline constexpr char kLockedNotice[] = "This field is locked by the document.";
inline constexpr char kUnwritablePrefix[] = "These characters cannot be written into the PDF: ";

// A comb field counts its boxes, one letter with its marks to each, not
// characters: its check refuses an answer that needs more.
int textLimit(const FormField& field) {
    if (!field.maxLen || *field.maxLen <= 0 || field.comb) return kDefaultTextLimit;
    return static_cast<int>(std::min<std::int64_t>(*field.maxLen, std::numeric_limits<int>::max()));
}

void chooseOption(QWidget* parent, AppContext& context, const FormField& field, bool offerNone) {
    const std::string current = context.session.currentValue(field);
    QStringList options;
    int currentIndex = -1;
    for (std::size_t i = 0; i < field.options.size(); ++i) {
        options << QString::fromStdString(field.options[i]);
        if (currentIndex < 0 && field.options[i] == current) currentIndex = static_cast<int>(i);
    }
    const std::optional<int> chosen =
        FieldChoiceDialog::ask(parent, fieldDisplayName(field), options, currentIndex, offerNone,
                               [&context](const QString& english) { return context.translate(english); });
    if (!chosen) return;
    const auto index = static_cast<std::size_t>(*chosen);
    context.session.setAnswer(field, index < field.options.size() ? field.options[index] : std::string());
}

// Why the answer cannot be written, shown in the dialog; empty when it can.
QString answerRefusal(AppContext& context, const QString& text) {
    const std::optional<TextRefusal> refused = context.session.editorFont().refusal(text.toStdU16String());
    if (!refused) return {};
    return refused->fontFailure ? QString::fromStdString(*refused->fontFailure)
                                : context.translate(QString::fromLatin1(kUnwritablePrefix)) +
                                      QString::fromStdString(refused->characters);
}

// Why a comb field cannot take the answer: it needs more boxes than the
// field has. Empty when it fits or the field is no comb.
QString combRefusal(AppContext& context, const FormField& field, const QString& text) {
    if (!field.comb || !field.maxLen || *field.maxLen <= 0) return {};
    const std::shared_ptr<LineShaper> shaper = context.session.editorFont().shaper();
    const auto clusters = static_cast<qint64>(shaper ? shaper->clusterStarts(text.toStdU16String()).size()
                                                     : static_cast<std::size_t>(text.toUcs4().size()));
    if (clusters <= *field.maxLen) return {};
    return context.translate(
        QStringLiteral("This field has {n} boxes, one letter to a box; the answer needs {m}."),
        {{"n", *field.maxLen}, {"m", clusters}});
}

void enterText(QWidget* parent, AppContext& context, const FormField& field) {
    TextEntryOptions options;
    options.title = fieldDisplayName(field);
    options.maxLength = textLimit(field);
    options.multiline = field.multiline;
    options.initialText = QString::fromStdString(context.session.currentValue(field));
    if (!context.session.editorFont().measuringFont()) {
        showNotice(context, QString::fromLatin1(kFontMissingMessage));
        return;
    }
    options.check = [&context, &field](const QString& text) {
        const QString refused = answerRefusal(context, text);
        return QtFuture::makeReadyFuture(refused.isEmpty() ? combRefusal(context, field, text) : refused);
    };
    const std::optional<QString> entered = TextEntryDialog::ask(
        parent, options, [&context](const QString& english) { return context.translate(english); });
    if (!entered) return;
    context.session.setAnswer(field, entered->toStdString());
}

}  // namespace

void openFieldEditor(QWidget* parent, AppContext& context, const FormField& field) {
    if (!acceptsAnswer(field)) {
        showNotice(context, QString::fromLatin1(kLockedNotice));
        return;
    }
    if (refusedByCertification(context, DocumentChange::answer)) return;
    switch (fieldRowKind(field)) {
        case FieldKind::checkbox:
            // A check box of one option has no dialog: a tap ticks or clears it.
            // Cleared, a box the document has off goes back to the
            // document's own value, so that it counts as unchanged.
            if (isOnState(context.session.currentValue(field)))
                context.session.setAnswer(field, isOnState(field.value) ? std::string() : field.value);
            else if (!field.options.empty())
                context.session.setAnswer(field, field.options.front());
            return;
        case FieldKind::radio:
            chooseOption(parent, context, field, true);
            return;
        case FieldKind::combo:
        case FieldKind::list:
            chooseOption(parent, context, field, false);
            return;
        case FieldKind::text:
            enterText(parent, context, field);
            return;
        case FieldKind::push:
        case FieldKind::signature:
            return;
    }
}

}  // namespace quillet
