#pragma once

#include <QFuture>

class QWidget;

namespace quillet {

struct AppContext;

inline constexpr char kNothingToSaveNotice[] = "Add a signature, text or a form answer first.";
inline constexpr char kSavedNotice[] = "Signed PDF saved.";

// "Save signed PDF" and "Save PDF": the signed copy made and checked, then
// the save dialog with the proposed name, then the write. A write that fails
// shows its message where the session's errors show; the edits stay, and
// the save can be tried again. Done when the flow is over.
QFuture<void> saveSignedCopy(AppContext& context, QWidget* screen);

}  // namespace quillet
