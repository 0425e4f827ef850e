#pragma once

#include <QFuture>
#include <functional>

class QWidget;

namespace quillet {

struct AppContext;

// Before a step that closes the open document (another file, the sample,
// "Start over", closing the window): while the session holds unsaved
// changes, asks whether to save them. "Save" runs the save flow and goes on
// only once the copy is written; "Discard" goes on; "Cancel" stays. Done
// with whether the step may go on, at once when nothing would be lost.
QFuture<bool> settleUnsavedChanges(AppContext& context, QWidget* screen);

// Runs the step once the unsaved changes are settled and it may go on, at
// once when nothing was asked; never after the screen is gone.
void afterUnsavedChanges(AppContext& context, QWidget* screen, const std::function<void()>& step);

}  // namespace quillet
