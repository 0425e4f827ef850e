#include "ui/items/item_text_dialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "fonts/text_encoding.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr char kMissingCharactersNotice[] = "These characters cannot be written into the PDF: ";
}  // namespace

void editItemText(QWidget* parent, AppContext& context, std::int64_t id) {
    EditingSession& session = context.session;
    const std::vector<PlacedItem>& items = session.items();
    const auto item =
        std::find_if(items.begin(), items.end(), [id](const PlacedItem& i) { return i.id == id; });
    if (item == items.end()) return;

    TextEntryOptions options;
    options.title =
        context.translate(item->kind == ItemKind::date ? QStringLiteral("Date") : QStringLiteral("Text"));
    options.maxLength = kMaxItemTextLength;
    options.initialText = QString::fromStdString(item->text);
    options.multiline = true;
    const std::optional<QString> text = TextEntryDialog::ask(
        parent, options, [&context](const QString& english) { return context.translate(english); });
    if (!text) return;

    if (const TrueTypeFont* font = session.editorFont().measuringFont()) {
        const std::vector<char32_t> missing = missingCharacters(*font, text->toStdU16String());
        if (!missing.empty()) {
            // The prefix is translated; the characters are shown as they are.
            context.notices.post(context.translate(QString::fromLatin1(kMissingCharactersNotice)) +
                                 QString::fromStdString(missingCharactersText(missing)));
            return;
        }
    }
    session.setItemText(id, text->toStdString());
}

}  // namespace quillet
