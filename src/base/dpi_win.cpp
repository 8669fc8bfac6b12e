/*
 * Answers dpi questions for a window, gives system metrics and window-rectangle adjustment at a
 * chosen dpi, and loads icons at a size. Each of these goes through a user32 or comctl32 function
 * found by name at run time, or through the older call that ignores dpi when that function is
 * missing. The four pointers are looked up together on the first call to Functions() and then
 * kept. Every public function tests its pointer before use.
 */
#include "base/dpi_win.h"

namespace {

// Takes the module if it is already loaded and loads it otherwise. A missing module or a missing
// export gives null, which sends the callers to their fallback.
template <typename Function>
Function Lookup(const char* module, const char* name) {
    HMODULE handle = GetModuleHandleA(module);
    if (!handle) handle = LoadLibraryA(module);
    if (!handle) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using LoadIconWithScaleDownFunction = HRESULT(WINAPI*)(HINSTANCE, const wchar_t*, int, int, HICON*);

struct DpiFunctions {
    GetDpiForWindowFunction getDpiForWindow = Lookup<GetDpiForWindowFunction>("user32.dll", "GetDpiForWindow");
    GetSystemMetricsForDpiFunction getSystemMetricsForDpi =
        Lookup<GetSystemMetricsForDpiFunction>("user32.dll", "GetSystemMetricsForDpi");
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi =
        Lookup<AdjustWindowRectExForDpiFunction>("user32.dll", "AdjustWindowRectExForDpi");
    LoadIconWithScaleDownFunction loadIconWithScaleDown =
        Lookup<LoadIconWithScaleDownFunction>("comctl32.dll", "LoadIconWithScaleDown");
};

const DpiFunctions& Functions() {
    // A function-local static, so every lookup runs once, on first use, and C++ makes that first
    // initialisation thread-safe.
    static const DpiFunctions functions;
    return functions;
}

}  // namespace

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    // Without a screen device context, or for a non-positive answer, the base 96 dpi stands in.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kBaseDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND hwnd) {
    if (hwnd && Functions().getDpiForWindow) {
        const UINT dpi = Functions().getDpiForWindow(hwnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
    if (Functions().getSystemMetricsForDpi) return Functions().getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
    return GetSystemMetrics(index);
}

bool AdjustWindowRectForDpi(RECT* rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
    if (Functions().adjustWindowRectExForDpi)
        return Functions().adjustWindowRectExForDpi(rect, style, menu, exStyle, static_cast<UINT>(dpi)) != FALSE;
    return AdjustWindowRectEx(rect, style, menu, exStyle) != FALSE;
}

HICON LoadIconForSize(HINSTANCE instance, const char* name, int width, int height) {
    if (Functions().loadIconWithScaleDown) {
        wchar_t wide[64] = {};
        // Widens the name byte by byte into a zero-filled buffer, stopping at 63 characters so the
        // last slot stays NUL.
        for (int i = 0; name[i] && i < 63; ++i) wide[i] = static_cast<unsigned char>(name[i]);
        HICON icon = nullptr;
        if (SUCCEEDED(Functions().loadIconWithScaleDown(instance, wide, width, height, &icon)) && icon) return icon;
    }
    // Also reached when the scaled load fails; LoadImage picks the image nearest the size and
    // stretches it to fit.
    return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}
