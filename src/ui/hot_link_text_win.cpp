/*
 * A window class that draws its window text underlined in blue and, on a left click, passes its
 * target string to the current open function, which is ShellExecute by default. Each window keeps
 * a heap HotLinkData in its one extra window slot. That data is created on WM_CREATE and deleted
 * on WM_DESTROY, and every handler reads it through DataOf and does nothing when it is null.
 * RegisterHotLinkText must run before any window of the class is created, because it also sets the
 * background choice that every window shares.
 */
#include "ui/hot_link_text.h"

#include <shellapi.h>

#include <new>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/scoped_win.h"
#include "ui/command_boundary.h"

namespace {

struct HotLinkData {
    HFONT font = nullptr;    // from WM_SETFONT
    bool hasTarget = false;  // a click does nothing until a target is set
    std::string target;
};

// Shared by every window of the class and set by RegisterHotLinkText: nonzero paints the text
// background in the button-face colour, zero paints it white.
int g_colorFlag = 0;

void OpenWithShell(HWND hwnd, const char* target) {
    HINSTANCE result = ShellExecuteA(hwnd, nullptr, target, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute returns a value above 32 on success; 32 or less is an error code, which is
    // logged and otherwise ignored.
    if (reinterpret_cast<INT_PTR>(result) <= 32) {
        WriteLog("HotLinkText::OnLButtonDown: ShellExecute failed %i",
                 static_cast<int>(reinterpret_cast<INT_PTR>(result)));
    }
}

// The click action; SetHotLinkOpenFunction swaps it, and passing nullptr puts OpenWithShell back.
HotLinkOpenFunction g_open = OpenWithShell;

// Null before WM_CREATE stores the data and after WM_DESTROY clears the slot.
HotLinkData* DataOf(HWND hwnd) { return reinterpret_cast<HotLinkData*>(GetWindowLongPtrA(hwnd, 0)); }

// The given font, or the system font, with the underline added.
HFONT CreateUnderlinedFont(HFONT font) {
    LOGFONTA logFont{};
    if (!GetObjectA(font ? font : GetStockObject(SYSTEM_FONT), sizeof(logFont), &logFont)) return nullptr;
    logFont.lfUnderline = TRUE;
    return CreateFontIndirectA(&logFont);
}

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    // One extra char holds the terminator, and a negative length counts as zero, so an empty text
    // gives a buffer of one char.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    // Built from the count actually copied, which can be less than the length asked for first.
    return std::string(text.data(), copied > 0 ? copied : 0);
}

void Paint(HWND hwnd, const HotLinkData& data) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (!dc) return;
    const std::string text = WindowText(hwnd);
    // The font is created on each paint; selected is declared after underlined, so it leaves scope
    // first.
    const ScopedFont underlined(CreateUnderlinedFont(data.font));
    if (underlined) {
        const ScopedSelect selected(dc, underlined.Get());
        SetBkColor(dc, g_colorFlag ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 255));
        TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    }
    // Reached even when no font could be made, so BeginPaint is always paired with EndPaint.
    EndPaint(hwnd, &paint);
}

LRESULT HotLinkMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HotLinkData* data = DataOf(hwnd);
    switch (message) {
        case WM_CREATE: {
            auto* created = new (std::nothrow) HotLinkData;
            // A -1 result from WM_CREATE makes window creation fail.
            if (!created) return -1;
            SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(created));
            return 0;
        }
        case WM_DESTROY:
            // The slot is cleared before the delete, so messages that arrive later find null
            // instead of freed memory.
            SetWindowLongPtrA(hwnd, 0, 0);
            delete data;
            return 0;
        case WM_PAINT:
            if (!data) break;
            Paint(hwnd, *data);
            return 0;
        case WM_SETFONT:
            if (!data) break;
            data->font = reinterpret_cast<HFONT>(wParam);
            // A nonzero lParam asks for an immediate redraw in the new font.
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return data ? reinterpret_cast<LRESULT>(data->font) : 0;
        case WM_LBUTTONDOWN:
            if (data && data->hasTarget) g_open(hwnd, data->target.c_str());
            return 0;
        // wParam is a C string, which is copied into target, or 0, which clears the target so that
        // clicks do nothing.
        case kHotLinkSetTarget:
            if (!data) return 0;
            data->hasTarget = wParam != 0;
            data->target = wParam ? reinterpret_cast<const char*>(wParam) : "";
            return 0;
        default: break;
    }
    // Messages that are not answered above, including WM_PAINT when there is no data, get the
    // default handling.
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The link's texts are strings: a failed allocation in a paint or a new
// target ends here, like in the program's other window procedures.
LRESULT CALLBACK HotLinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // If the lambda does not finish, result keeps its 0.
    RunToCommandBoundary(GetParent(hwnd), [&] { result = HotLinkMessage(hwnd, message, wParam, lParam); });
    return result;
}

}  // namespace

bool RegisterHotLinkText(HINSTANCE instance, const char* cursorName, int colorFlag) {
    g_colorFlag = colorFlag;
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = HotLinkProc;
    // A single LONG_PTR slot, at offset 0, holds the HotLinkData pointer.
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = instance;
    windowClass.hCursor = static_cast<HCURSOR>(LoadImageA(instance, cursorName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    // The window colour under the white dialogs; none on button face, where
    // painting fills the text background itself.
    windowClass.hbrBackground = colorFlag ? nullptr : reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kHotLinkClassName;
    // The class outlives one registration call: registering it again is not
    // an error.
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HotLinkOpenFunction SetHotLinkOpenFunction(HotLinkOpenFunction function) {
    HotLinkOpenFunction previous = g_open;
    // Passing nullptr restores the shell opener.
    g_open = function ? function : OpenWithShell;
    return previous;
}
