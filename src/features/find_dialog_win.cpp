/*
 * Drives the one modeless Find dialog that is kept for the whole run. Open registers the find
 * message once and hands CloseTheFindDialog to SetCloseFindDialogFunction. It then either creates
 * the dialog or raises the open one with new text. OnInitDialog fills the controls from the kept
 * text and options. Changes in the text field keep Find Next enabled only while the field holds
 * text, swapping the default button with Cancel. Find Next stores the options and text, then sends
 * the registered message to the owner, which runs the search.
 */
#include "features/find_dialog_win.h"

#include "features/text_finder.h"
#include "base/dpi_win.h"
#include "base/log.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"

namespace {

// Forwards to the single instance, so a plain function can close it.
void CloseTheFindDialog() { TheFindDialog().Close(); }

}  // namespace

FindDialog& TheFindDialog() {
    static FindDialog dialog;
    return dialog;
}

// IsWindow catches a handle that is still kept after its window was destroyed.
bool FindDialog::IsOpen() const { return Window() != nullptr && IsWindow(Window()); }

HWND FindDialog::Open(HWND owner, const std::string& text) {
    if (m_FindMessage == 0) {
        // A failed registration leaves zero, so the next Open tries again.
        m_FindMessage = RegisterWindowMessageA(kFindMessageName);
        if (m_FindMessage == 0) WriteLog("error RegisterWindowMessage(FINDMESSGSTRING)");
    }
    // Register messages close the dialog first, so it never hides them.
    SetCloseFindDialogFunction(CloseTheFindDialog);
    // An open dialog keeps its text when the given text is empty, as RunFindCommand passes when
    // nothing is selected; a closed dialog always takes the given text, even an empty one.
    if (!text.empty() || !IsOpen()) m_FindText = text;
    m_Owner = owner;
    if (IsOpen()) {
        if (!text.empty()) {
            SetDialogItemTextAtOnce(Window(), kIdFindText, m_FindText.c_str());
            // Re-checks Find Next for the text just placed in the field.
            UpdateFindNext();
        }
        // With SWP_NOMOVE and SWP_NOSIZE this only raises and shows the window.
        SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        Activate();
        return Window();
    }
    // Returns null when creation fails, as the header states.
    return CreateModelessDialog(owner, kDlgFind, *this);
}

void FindDialog::Close() {
    if (IsOpen()) DestroyWindow(Window());
}

void FindDialog::Activate() {
    if (!IsOpen()) return;
    SetActiveWindow(Window());
    ::SetFocus(GetDlgItem(Window(), kIdFindText));
}

INT_PTR FindDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        OnInitDialog();
        return TRUE;
    }
    if (msg == WM_DESTROY) {
        DropProgramIcons(Window());
        // Returning FALSE lets the default handling of WM_DESTROY go on.
        return FALSE;
    }
    if (msg != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case kIdFindText:
            // Other notifications from the field are taken as handled without further action.
            if (HIWORD(wParam) == EN_CHANGE) UpdateFindNext();
            return TRUE;
        case IDOK: OnFindNext(); return TRUE;
        case IDCANCEL: Close(); return TRUE;
    }
    return FALSE;
}

void FindDialog::OnInitDialog() {
    HWND dialog = Window();
    PlaceDialog(dialog, kDlgFind, kDialogFontSansSerif, 0);
    CheckDlgButton(dialog, kIdFindWholeWord, m_WholeWord ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kIdFindMatchCase, m_MatchCase ? BST_CHECKED : BST_UNCHECKED);
    SetDialogItemTextAtOnce(dialog, kIdFindText, m_FindText.c_str());
    // A dialog that opens with no text starts with Find Next disabled.
    if (m_FindText.empty()) DisableFindNext();
    SetProgramIcons(dialog, WindowDpi(dialog));
}

void FindDialog::UpdateFindNext() {
    if (GetWindowTextLengthA(GetDlgItem(Window(), kIdFindText)) == 0) DisableFindNext();
    else EnableFindNext();
}

void FindDialog::EnableFindNext() {
    HWND findNext = GetDlgItem(Window(), IDOK);
    // The early return skips resending the button messages on every keystroke once the button is
    // already enabled.
    if (IsWindowEnabled(findNext)) return;
    EnableWindow(findNext, TRUE);
    // DM_SETDEFID makes Find Next the default button, and the two BM_SETSTYLE calls move the
    // default border from Cancel to Find Next.
    SendMessageA(Window(), DM_SETDEFID, IDOK, 0);
    SendMessageA(findNext, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessageA(GetDlgItem(Window(), IDCANCEL), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

void FindDialog::DisableFindNext() {
    HWND findNext = GetDlgItem(Window(), IDOK);
    if (!IsWindowEnabled(findNext)) return;
    EnableWindow(findNext, FALSE);
    SendMessageA(findNext, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    // Cancel becomes the default button while Find Next is disabled.
    SendMessageA(Window(), DM_SETDEFID, IDCANCEL, 0);
    SendMessageA(GetDlgItem(Window(), IDCANCEL), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void FindDialog::OnFindNext() {
    // The options are read only here, so changes to the check boxes count from the next Find Next.
    m_WholeWord = IsDlgButtonChecked(Window(), kIdFindWholeWord) == BST_CHECKED;
    m_MatchCase = IsDlgButtonChecked(Window(), kIdFindMatchCase) == BST_CHECKED;
    m_FindText = DialogItemText(Window(), kIdFindText);
    // Enter in the field arrives here too while Find Next is disabled.
    if (m_FindText.empty()) return;
    // No message is sent when the registration failed.
    if (m_FindMessage != 0) SendMessageA(m_Owner, m_FindMessage, 0, 0);
}
