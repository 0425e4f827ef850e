#pragma once

#include <windows.h>

namespace quillet::win32 {

// The logical pixels of the window's geometry are at this many dots per inch.
inline constexpr unsigned kLogicalDpi = 96;

struct PhysicalRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PhysicalRect&) const = default;
};

// A rectangle in logical pixels on a monitor of `dpi` dots per inch, each
// product truncated: at 144 dots (10, 10, 1280, 720) is (15, 15, 1920, 1080).
PhysicalRect physicalRect(int x, int y, int width, int height, unsigned dpi);

// The window moved to another monitor's DPI (WM_DPICHANGED): it takes the
// rectangle Windows suggests in lParam, keeping its Z order and activation.
void moveToSuggestedRect(HWND window, LPARAM suggested);

}  // namespace quillet::win32
