/*
 * Runs the text entry dialog for text and date items, and checks each entered text against the
 * editor's font before it can be confirmed. askItemText builds the dialog's options, including a
 * check that returns an already finished future. That future holds refusalText's reason, which is
 * empty when the text is accepted. editItemText finds a placed item by id, asks with its current
 * text and stores the answer in the session. The title, the notice prefix and the dialog's own
 * words all go through context.translate.
 */
#include "ui/items/item_text_dialog.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <string>

#include "ui/controls/text_entry_dialog.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
// English text used as the translation key; the missing characters are appended after it
// unchanged.
constexpr char kMissingCharactersNotice[] = "These characters cannot be written into the PDF: ";

// Why the entered text cannot be written; empty when it can be (or when the
// font cannot be had: the save says why).
QString refusalText(AppContext& context, const QString& prefix, const QString& entered) {
    EditorFont& font = context.session.editorFont();
    // Without a measuring font nothing is checked here, so every text passes.
    if (!font.measuringFont()) return {};
    const std::optional<TextRefusal> refused = font.refusal(entered.toStdU16String());
    if (!refused) return {};
    // The prefix is translated; the characters are shown as they are.
    return refused->fontFailure ? QString::fromStdString(*refused->fontFailure)
                                : context.translate(prefix) + QString::fromStdString(refused->characters);
}

}  // namespace

std::optional<QString> askItemText(QWidget* parent, AppContext& context, ItemKind kind,
                                   const QString& initial) {
    TextEntryOptions options;
    options.title =
        context.translate(kind == ItemKind::date ? QStringLiteral("Date") : QStringLiteral("Text"));
    options.maxLength = kMaxItemTextLength;
    options.initialText = initial;
    options.multiline = true;
    // The check holds the context by reference, so the context must outlive the dialog. Because
    // the future is already complete, the result is available at once.
    options.check = [&context](const QString& entered) {
        return QtFuture::makeReadyFuture(
            refusalText(context, QString::fromLatin1(kMissingCharactersNotice), entered));
    };
    return TextEntryDialog::ask(parent, options,
                                [&context](const QString& english) { return context.translate(english); });
}

void editItemText(QWidget* parent, AppContext& context, std::int64_t id) {
    EditingSession& session = context.session;
    const std::vector<PlacedItem>& items = session.items();
    const auto item =
        std::find_if(items.begin(), items.end(), [id](const PlacedItem& i) { return i.id == id; });
    // An id that matches no item does nothing.
    if (item == items.end()) return;
    const std::optional<QString> text =
        askItemText(parent, context, item->kind, QString::fromStdString(item->text));
    if (!text) return;
    session.setItemText(id, text->toStdString());
}

}  // namespace quillet
