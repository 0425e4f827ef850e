/*
 * Turns the user's choice of an item kind, and taps on the page, into changes of the editing
 * session. chooseItemChip arms a kind first; tapOnPage then places the armed kind at the tapped
 * point. A drawing kind (signature or initials) has its drawing ensured before either step, which
 * opens the signature pad when the session has none. A refusal from refusedByCertification stops
 * the step before anything is armed or placed.
 */
#include "ui/items/item_placement.h"

#include <optional>

#include "ui/items/certification_refusal.h"
#include "ui/items/item_text_dialog.h"
#include "ui/pad/signature_pad.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
bool isDrawing(ItemKind kind) {
    return kind == ItemKind::signature || kind == ItemKind::initials;
}
}  // namespace

bool ensureDrawing(QWidget* parent, AppContext& context, ItemKind kind) {
    EditingSession& session = context.session;
    const bool initials = kind == ItemKind::initials;
    if (session.drawings().forKind(kind)) return true;
    const std::optional<PadResult> result =
        showSignaturePad(parent, context, initials, session.drawings().rememberOnDevice());
    if (!result) return false;
    session.setDrawing(initials ? ItemKind::initials : ItemKind::signature, result->drawing,
                       result->remember);
    return true;
}

void chooseItemChip(QWidget* parent, AppContext& context, ItemKind kind) {
    // Only arming a different kind is checked against certification. Choosing the already armed
    // kind again, to disarm it, is never refused.
    if (context.session.armedKind() != kind && refusedByCertification(context, DocumentChange::item)) return;
    if (isDrawing(kind) && !ensureDrawing(parent, context, kind)) return;
    context.session.armTool(kind);
}

void tapOnPage(QWidget* parent, AppContext& context, QPointF point) {
    EditingSession& session = context.session;
    const std::optional<ItemKind> armed = session.armedKind();
    if (!armed) {
        session.selectItem(std::nullopt);
        return;
    }
    if (refusedByCertification(context, DocumentChange::item)) return;
    // A cancelled pad leaves the kind armed but places nothing.
    if (isDrawing(*armed) && !ensureDrawing(parent, context, *armed)) return;
    if (*armed != ItemKind::text) {
        // Every kind except text is placed at once, at the point in points.
        session.addItem(*armed, point.x(), point.y());
        return;
    }
    // The text is asked for first: a cancelled or blank one places nothing.
    const std::optional<QString> text =
        askItemText(parent, context, ItemKind::text, QString::fromLatin1(kNewTextItemText));
    // A false result from addTextItem is treated like a cancel: nothing is placed and the
    // selection is cleared.
    if (!text || !session.addTextItem(point.x(), point.y(), text->toStdString()))
        session.selectItem(std::nullopt);
}

void redrawSignature(QWidget* parent, AppContext& context) {
    EditingSession& session = context.session;
    const std::optional<PadResult> result =
        showSignaturePad(parent, context, false, session.drawings().rememberOnDevice());
    // A cancelled pad keeps the old signature and the old remember setting.
    if (result) session.setDrawing(ItemKind::signature, result->drawing, result->remember);
}

}  // namespace quillet
