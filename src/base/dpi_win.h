// The dpi of a window and the system figures at a given dpi. The per-window
// functions exist from Windows 10 on; they are looked up at run time, and on
// an older system every answer is the system dpi's.
#pragma once

#include <windows.h>

#include "base/dpi_scale.h"

// The window's dpi (the system dpi for nullptr or on older systems).
int WindowDpi(HWND hwnd);
// The dpi the whole screen was set up with.
int SystemDpi();
// GetSystemMetrics at dpi.
int SystemMetricForDpi(int index, int dpi);
// AdjustWindowRectEx at dpi.
bool AdjustWindowRectForDpi(RECT* rect, DWORD style, bool menu, DWORD exStyle, int dpi);
// The icon's image nearest to width x height, scaled down from a bigger one
// rather than up from a smaller one where the system can.
HICON LoadIconForSize(HINSTANCE instance, const char* name, int width, int height);
