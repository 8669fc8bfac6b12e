/*
 * Implements the register host over the Win32 edit controls in g_hFieldWindows and the scroll bar
 * g_hScrollBar. Each field call first maps its index through FieldWindow, which gives null for any
 * index outside 0..134; most calls then do nothing. SetFocus still passes the null on to Win32 and
 * logs when it gets no window back. Message boxes are owned by the fields' parent window, saving
 * is the program's SaveAccount, and TheWin32RegisterHost hands out one static instance.
 */
#include "register/register_host_win.h"

#include <windows.h>

#include <algorithm>

#include "register/register_layout.h"
#include "register/register_texts.h"
#include "base/log.h"
#include "ui/storage_messages.h"
#include "ui/message_box.h"

namespace {

HWND FieldWindow(int index) { return index >= 0 && index < kFieldWindowCount ? g_hFieldWindows[index] : nullptr; }

// The handle goes into the log as an int.
int LogHandle(HWND hwnd) { return static_cast<int>(HandleToULong(hwnd)); }

}  // namespace

void Win32RegisterHost::SetText(int index, const char* text) {
    if (HWND field = FieldWindow(index)) SetWindowTextA(field, text);
}

void Win32RegisterHost::GetText(int index, char* out, std::size_t size) {
    if (size == 0) return;
    // The buffer holds an empty string even when the index has no control.
    out[0] = '\0';
    if (HWND field = FieldWindow(index))
        GetWindowTextA(field, out, static_cast<int>(std::min<std::size_t>(size, 0x7fffffff)));
}

void Win32RegisterHost::SetFocus(int index) {
    HWND field = FieldWindow(index);
    // Clears the error code, so the value logged after a null return comes from this SetFocus call
    // and not from an earlier one.
    SetLastError(0);
    HWND previous = ::SetFocus(field);
    if (!previous) {
        // The log records the error code and whether the field is still a live window.
        WriteLog(kLogFocusNotSet, LogHandle(previous), static_cast<int>(GetLastError()),
                 field && IsWindow(field) ? 1 : 0);
    }
}

void Win32RegisterHost::SelectAll(int index) {
    // The range 0..-1 selects the whole text.
    if (HWND field = FieldWindow(index)) SendMessageA(field, EM_SETSEL, 0, -1);
}

void Win32RegisterHost::GetSelection(int index, int& start, int& end) {
    // These start at zero, so a missing control reports the selection 0..0.
    DWORD from = 0, to = 0;
    if (HWND field = FieldWindow(index))
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void Win32RegisterHost::SetSelection(int index, int start, int end) {
    if (HWND field = FieldWindow(index)) SendMessageA(field, EM_SETSEL, start, end);
}

void Win32RegisterHost::SetScrollBar(int maxValue, int position) {
    if (!g_hScrollBar) return;
    // A maxValue below 0 gives the range 0..0. The redraw waits for SetScrollPos, which is called
    // with TRUE.
    SetScrollRange(g_hScrollBar, SB_CTL, 0, std::max(0, maxValue), FALSE);
    SetScrollPos(g_hScrollBar, SB_CTL, position, TRUE);
}

void Win32RegisterHost::ShowMessage(const char* text, const char* title) {
    // The owner is the parent of field 0, or null before the controls exist.
    HWND owner = g_hFieldWindows[0] ? GetParent(g_hFieldWindows[0]) : nullptr;
    // Never hidden behind the Find dialog.
    ::ShowMessage(owner, text, title, MB_OK | MB_ICONINFORMATION, FindDialogBeforeMessage::Close);
}

void Win32RegisterHost::Beep() { MessageBeep(MB_OK); }

SaveOutcome Win32RegisterHost::SaveAccount() { return ::SaveAccount(); }

Win32RegisterHost& TheWin32RegisterHost() {
    // A function-local static, made on the first call and returned on every later one.
    static Win32RegisterHost host;
    return host;
}
