/*
 * Runs a Dialog object modally or modelessly from an in-memory template. The object's pointer
 * travels as the creation parameter, is stored in DWLP_USER on WM_INITDIALOG, and every later
 * message is forwarded to OnMessage. An exception thrown by that code is caught in Procedure and
 * passed to Fail. A modal dialog keeps the exception and ends its loop so that RunModal rethrows
 * it, while a modeless one is destroyed. WM_NCDESTROY drops the layout record and unlinks the
 * object from the window.
 */
#include "ui/dialog.h"

#include <new>
#include <utility>
#include <vector>

#include "base/log.h"
#include "ui/dialog_runner.h"
#include "ui/dialog_template.h"
#include "ui/message_box.h"

INT_PTR Dialog::RunModal(HWND parent, const DLGTEMPLATE* dialogTemplate) {
    m_modal = true;
    m_failure = nullptr;
    const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate, parent, Procedure,
                                                   reinterpret_cast<LPARAM>(this));
    // The exception is rethrown only after DialogBoxIndirectParamA has returned, outside the
    // message loop; exchange clears it so the next run starts clean.
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
    return result;
}

HWND Dialog::CreateModeless(HWND parent, const DLGTEMPLATE* dialogTemplate) {
    m_modal = false;
    m_failure = nullptr;
    // This returns as soon as the window exists, so a later failure never reaches the caller and
    // is handled entirely by Fail.
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate, parent, Procedure,
                                      reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        // m_window is set before OnMessage sees WM_INITDIALOG, so its handler can already use it.
        if (auto* opened = reinterpret_cast<Dialog*>(lParam)) opened->m_window = window;
    }
    // Messages before WM_INITDIALOG (WM_SETFONT) have no object yet.
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (!dialog) return FALSE;
    INT_PTR result = FALSE;
    try {
        result = dialog->OnMessage(msg, wParam, lParam);
        // A dialog that does not lay itself out again follows a move to a
        // screen of another dpi here.
        if (msg == WM_DPICHANGED && !result)
            result = FollowDialogDpiChange(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    } catch (...) {
        WriteLog("Dialog::Procedure: exception in a dialog's own code, message %u", msg);
        dialog->Fail(std::current_exception());
    }
    // Runs after OnMessage so the object still sees WM_NCDESTROY; the layout's own fonts are
    // deleted and later messages find no object.
    if (msg == WM_NCDESTROY) {
        ForgetDialogLayout(window);
        SetWindowLongPtrA(window, DWLP_USER, 0);
        dialog->m_window = nullptr;
    }
    return result;
}

void Dialog::Fail(std::exception_ptr failure) {
    if (m_modal) {
        // The dialog's own loop ends it and enables the parent again.
        if (!m_failure) m_failure = failure;
        EndDialog(m_window, -1);
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        ShowMessage(GetParent(m_window), kInsufficientMemoryText, kInsufficientMemoryTitle, MB_OK);
    } catch (...) {
    }
    DestroyWindow(m_window);
}

std::string DialogItemText(HWND dialog, int id) {
    const LRESULT length = SendDlgItemMessageA(dialog, id, WM_GETTEXTLENGTH, 0, 0);
    // No text, or a failed query, gives an empty string without reading the control.
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const UINT copied = GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    // copied excludes the terminator and bounds the string if the text became shorter after its
    // length was read.
    return std::string(buffer.data(), copied);
}

void SetDialogItemTextAtOnce(HWND dialog, int id, const char* text) {
    // Holding the control's drawing means the new text appears in a single repaint.
    LockWindowUpdate(GetDlgItem(dialog, id));
    SetDlgItemTextA(dialog, id, text);
    LockWindowUpdate(nullptr);
}
