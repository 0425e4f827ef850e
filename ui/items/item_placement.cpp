#include "ui/items/item_placement.h"

#include <optional>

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
    if (isDrawing(*armed) && !ensureDrawing(parent, context, *armed)) return;
    if (!session.addItem(*armed, point.x(), point.y())) return;
    if (*armed != ItemKind::text) return;
    const std::optional<std::int64_t> placed = session.selectedItemId();
    if (placed) editItemText(parent, context, *placed);
}

void redrawSignature(QWidget* parent, AppContext& context) {
    EditingSession& session = context.session;
    const std::optional<PadResult> result =
        showSignaturePad(parent, context, false, session.drawings().rememberOnDevice());
    if (result) session.setDrawing(ItemKind::signature, result->drawing, result->remember);
}

}  // namespace quillet
