#pragma once

#include <QFuture>

class QWidget;

namespace quillet {

struct AppContext;

inline constexpr char kNothingToSaveNotice[] = "Add a signature, text or a form answer first.";
inline constexpr char kSavedNotice[] = "Signed PDF saved.";

// "Save signed PDF" and "Save PDF": a question first when required fields
// are empty (the user may save anyway), the signed copy made and checked, then
// the save dialog with the proposed name, then the write. A cancelled
// dialog leaves the editor as it was before the save; a write that fails
// shows its message where the session's errors show; the edits stay, and
// the save can be tried again. Done when the flow is over, with whether the
// copy was written.
QFuture<bool> saveSignedCopy(AppContext& context, QWidget* screen);

}  // namespace quillet
