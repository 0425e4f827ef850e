/*
 * Converts 96-DPI logical rectangles to physical pixels and applies the rectangle Windows suggests
 * on a DPI change.
 */
#include "host/win32/window_geometry.h"

namespace quillet::win32 {

namespace {

int scaled(int logical, unsigned dpi) {
    // The cast truncates toward zero: 1 at 144 dots (1.5) gives 1, and -1 gives -1.
    return static_cast<int>(static_cast<double>(logical) * dpi / kLogicalDpi);
}

}  // namespace

PhysicalRect physicalRect(int x, int y, int width, int height, unsigned dpi) {
    return {scaled(x, dpi), scaled(y, dpi), scaled(width, dpi), scaled(height, dpi)};
}

void moveToSuggestedRect(HWND window, LPARAM suggested) {
    const auto* rect = reinterpret_cast<const RECT*>(suggested);
    if (!rect) return;
    SetWindowPos(window, nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quillet::win32
