/*
 * Builds the app bar's language button. It pops its menu at once, with one checkable entry per
 * supported language, and an exclusive action group keeps at most one entry checked. Each entry
 * asks the shared localisation to switch to that entry's code.
 */
#include "ui/shell/language_picker.h"

#include <QActionGroup>
#include <QMenu>

#include "ui/controls/icons.h"
#include "ui/language/localisation.h"
#include "ui/language/supported_languages.h"
#include "ui/shell/app_context.h"

namespace quillet {

namespace {
constexpr int kIconSide = 24;
}  // namespace

LanguagePicker::LanguagePicker(AppContext& context, QWidget* parent) : QToolButton(parent) {
    const QString label = context.translate(QStringLiteral("Language"));
    setObjectName(QStringLiteral("languagePicker"));
    setAccessibleName(label);
    setToolTip(label);
    setIcon(lineIcon(IconKind::translate, context.colors.text,
                     withOpacity(context.colors.text, kDisabledOpacity)));
    setIconSize(QSize(kIconSide, kIconSide));
    setPopupMode(QToolButton::InstantPopup);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    Localisation& localisation = context.localisation;
    for (const SupportedLanguage& language : kSupportedLanguages) {
        const QString code = QString::fromLatin1(language.code);
        QAction* entry = menu->addAction(QString::fromUtf8(language.name));
        // Object names such as language_ followed by the code let tests find an entry by its
        // language.
        entry->setObjectName(QStringLiteral("language_") + code);
        entry->setCheckable(true);
        // Only the entry whose code equals the current language starts checked.
        entry->setChecked(code == localisation.currentLanguage());
        group->addAction(entry);
        // Queued: the whole interface, this menu included, is rebuilt on a change.
        connect(
            entry, &QAction::triggered, &localisation,
            [&localisation, code] { localisation.setLanguage(code); }, Qt::QueuedConnection);
    }
    setMenu(menu);
}

}  // namespace quillet
