/*
 * Loads the program icon at the window's dpi sizes for both the big and small slots and sets each
 * with WM_SETICON, destroying the icon that the slot held before.
 */
#include "ui/program_icon.h"

#include <utility>

#include "base/dpi_win.h"

namespace {

// WM_SETICON returns the slot's previous icon; destroying it stops repeated calls from leaking
// icons.
void Replace(HWND window, WPARAM which, HICON icon) {
    auto previous = reinterpret_cast<HICON>(SendMessageA(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)));
    if (previous) DestroyIcon(previous);
}

}  // namespace

void SetProgramIcons(HWND window, int dpi) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int size = SystemMetricForDpi(metric, dpi);
        if (HICON icon = LoadIconForSize(instance, kProgramIconName, size, size)) Replace(window, which, icon);
    }
}

void DropProgramIcons(HWND window) {
    Replace(window, ICON_BIG, nullptr);
    Replace(window, ICON_SMALL, nullptr);
}
