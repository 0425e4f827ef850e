/*
 * Asks the certification rules whether they allow a change; when a refusal sentence comes back, it
 * is shown as a notice and the function returns true.
 */
#include "ui/items/certification_refusal.h"

#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

namespace quillet {

bool refusedByCertification(AppContext& context, DocumentChange change) {
    const char* refusal = certificationRefusal(change, context.session.signatures());
    if (!refusal) return false;
    showNotice(context, QString::fromUtf8(refusal));
    return true;
}

}  // namespace quillet
