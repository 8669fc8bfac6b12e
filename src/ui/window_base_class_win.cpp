/*
 * Implements WindowBaseClass on a shared InstanceSubclasser that maps each window handle to its
 * object. Attach registers the window with SubclassProc. SubclassProc looks up the object on each
 * message and runs its WindowProc inside RunToCommandBoundary. WindowProc calls the matching
 * virtual handler, then forwards the message to the previous procedure, sometimes with a replaced
 * key code. The destructor destroys the window only while the registry still maps it to this
 * object.
 */
#include "ui/window_base_class.h"

#include <windowsx.h>

#include <cstdint>

#include "base/log.h"
#include "ui/command_boundary.h"
#include "ui/instance_subclasser.h"

namespace {

// Converts the handle to an int for the %i log formats.
int LogHandle(HWND hwnd) { return static_cast<int>(reinterpret_cast<std::intptr_t>(hwnd)); }

}  // namespace

WindowBaseClass::~WindowBaseClass() {
    // A window that was destroyed meanwhile has left the registry; checking
    // the registry as well as IsWindow keeps a reused handle from taking an
    // unrelated window down with this object.
    InstanceSubclasser& subclasser = SharedSubclasser();
    if (m_hwnd && IsWindow(m_hwnd) && subclasser.Lookup(m_hwnd) == this) {
        DestroyWindow(m_hwnd);
        // A window that could not be destroyed must not keep calling into a
        // dead object.
        if (subclasser.Lookup(m_hwnd) == this) subclasser.Unsubclass(m_hwnd);
        m_hwnd = nullptr;
    }
}

bool WindowBaseClass::Attach(HWND hwnd) {
    if (!IsWindow(hwnd)) return false;
    // m_hwnd is set only after subclassing succeeds, so a failed Attach leaves the object
    // unattached.
    if (!SharedSubclasser().Subclass(hwnd, SubclassProc, this)) return false;
    m_hwnd = hwnd;
    return true;
}

LRESULT CALLBACK WindowBaseClass::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InstanceSubclasser& subclasser = SharedSubclasser();
    auto* object = static_cast<WindowBaseClass*>(subclasser.Lookup(hwnd));
    // A window with no registered object still gets its previous procedure's answer.
    if (!object) {
        WriteLog("WindowBaseClass::SubclassProc: no object for hWnd %i", LogHandle(hwnd));
        return subclasser.CallOldProc(hwnd, message, wParam, lParam);
    }
    // An allocation that fails in a handler ends here, as in the other
    // window procedures, never in the system's code.
    LRESULT result = 0;
    RunToCommandBoundary(GetParent(hwnd), [&] { result = object->WindowProc(message, wParam, lParam); });
    return result;
}

LRESULT WindowBaseClass::CallOldProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return SharedSubclasser().CallOldProc(m_hwnd, message, wParam, lParam);
}

LRESULT WindowBaseClass::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY: OnDestroy(); break;
        case WM_SETFOCUS: OnSetFocus(); break;
        case WM_KILLFOCUS: OnKillFocus(); break;
        case WM_PAINT: OnPaint(wParam); break;
        case WM_SYSCOLORCHANGE: OnSysColorChange(); break;
        // lParam is the section name or null; the default handler logs null as an empty string.
        case WM_SETTINGCHANGE: onSettingChange(reinterpret_cast<const char*>(lParam)); break;
        case WM_COMMAND: OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam)); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so positions left of or above the
            // origin stay negative; fDoubleClick is 1 only for WM_LBUTTONDBLCLK.
            OnLButtonDown(message == WM_LBUTTONDBLCLK ? 1 : 0, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                          static_cast<UINT>(wParam));
            break;
        // Only the low byte is passed, and the returned code replaces wParam; for example, an
        // OnKeyDown that returns 'B' for 'A' makes the previous procedure see 'B'.
        case WM_KEYDOWN: wParam = OnKeyDown(static_cast<unsigned char>(wParam & 0xFF), lParam); break;
        case WM_CHAR: wParam = OnChar(static_cast<unsigned char>(wParam & 0xFF), lParam); break;
        // Returns the handler's result directly, without the forward below; the default OnNotify
        // does its own forwarding.
        case WM_NOTIFY: return OnNotify(wParam, lParam);
        default: break;
    }
    // Every other message is forwarded whether it was handled or not, so an override adds to the
    // previous behaviour rather than replacing it.
    return CallOldProc(message, wParam, lParam);
}

void WindowBaseClass::SetFocus() { ::SetFocus(m_hwnd); }

void WindowBaseClass::onSettingChange(const char* section) {
    WriteLog("WindowBaseClass::onSettingChange: pszSection %s", section ? section : "");
}

void WindowBaseClass::OnPaint(WPARAM) {}

void WindowBaseClass::OnDestroy() {}

void WindowBaseClass::OnCommand(int, HWND, UINT) {}

LRESULT WindowBaseClass::OnNotify(WPARAM idCtrl, LPARAM pnmh) {
    WriteLog("WindowBaseClass::OnNotify: idCtrl %i", static_cast<int>(idCtrl));
    return CallOldProc(WM_NOTIFY, idCtrl, pnmh);
}

void WindowBaseClass::OnLButtonDown(int fDoubleClick, int x, int y, UINT keyFlags) {
    WriteLog("WindowBaseClass::OnLButtonDown: fDoubleClick %i x %i y %i keyFlags %i", fDoubleClick, x, y,
             static_cast<int>(keyFlags));
}

void WindowBaseClass::OnSysColorChange() { WriteLog("WindowBaseClass::OnSysColorChange: "); }

void WindowBaseClass::OnSetFocus() { WriteLog("WM_SETFOCUS %i", LogHandle(m_hwnd)); }

void WindowBaseClass::OnKillFocus() { WriteLog("WM_KILLFOCUS %i", LogHandle(m_hwnd)); }

unsigned char WindowBaseClass::OnChar(unsigned char ch, LPARAM) { return ch; }

unsigned char WindowBaseClass::OnKeyDown(unsigned char vk, LPARAM) { return vk; }
