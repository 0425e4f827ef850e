#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QScrollArea>

#include "app_harness.h"
#include "pdf/read/form_field.h"
#include "ui/fields/field_row.h"
#include "ui/fields/fields_card.h"
#include "ui/shell/app_frame.h"
#include "ui/state/editing_session.h"

namespace testing_support {

// Opens the sample, answers two of its text fields and ticks its check box
// (the check box through its row, as a tap would), and brings the fields
// card into view: in the wide layout the side panel scrolls to it; in the
// narrow one "Fields & more" opens the sheet first. Whether the card shows.
inline bool showFieldsPanelWithAnswers(AppHarness& harness) {
    // A narrow app bar keeps the sample in its menu.
    if (auto* sample = harness.find<QAbstractButton>(QStringLiteral("Sample")))
        sample->click();
    else if (auto* action = harness.app->frame()->findChild<QAction*>(QStringLiteral("loadSampleAction")))
        action->trigger();
    else
        return false;
    quillet::EditingSession& session = *harness.app->session();
    if (!waitUntil([&] { return session.document() && !session.busy(); })) return false;

    for (const quillet::FormField& field : session.fillableFields()) {
        if (field.fullName == "client_name") session.setAnswer(field, "Jane Q. Public");
        if (field.fullName == "start_date") session.setAnswer(field, "March 3, 2026");
    }
    if (auto* more = harness.find<QAbstractButton>(QStringLiteral("Fields & more"))) more->click();

    quillet::FieldsCard* card = nullptr;
    if (!waitUntil(
            [&] {
                for (quillet::FieldsCard* found : harness.window.findChildren<quillet::FieldsCard*>())
                    if (found->isVisibleTo(&harness.window)) card = found;
                return card != nullptr;
            },
            5000))
        return false;
    for (quillet::FieldRow* row : card->rows())
        if (row->field().kind == quillet::FieldKind::checkbox) row->click();
    if (!waitUntil([&] { return session.changedCount() == 3; }, 5000)) return false;

    for (QWidget* up = card->parentWidget(); up; up = up->parentWidget())
        if (auto* scroller = qobject_cast<QScrollArea*>(up)) {
            scroller->ensureWidgetVisible(card, 0, 0);
            break;
        }
    // Queued layout passes settle before the picture is taken.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return true;
}

}  // namespace testing_support
