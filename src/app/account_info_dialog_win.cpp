/*
 * Edits the open account's information texts in a modal dialog. WM_INITDIALOG copies each
 * AccountInfo field into its item, OK copies every item back, and Cancel leaves the fields
 * untouched. RunAccountInfo only runs with an open account, then refreshes the window and saves
 * the account.
 */
#include "app/account_info_dialog_win.h"

#include "app/account_lifecycle.h"
#include "app/command_guards.h"
#include "model/account.h"
#include "storage/account_info.h"
#include "storage/save_account.h"
#include "ui/storage_messages.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"

// Item kIdInfoFirst + i holds field i, so the two counts must match for both loops to cover every
// text.
static_assert(kIdInfoFieldCount == kInfoFieldCount, "one dialog item per information text");

INT_PTR AccountInfoDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    HWND dialog = Window();
    if (msg == WM_INITDIALOG) {
        PlaceDialog(dialog, kDlgAccountInfo, kDialogFontSansSerif, 0);
        for (int i = 0; i < kInfoFieldCount; ++i)
            SetDialogItemTextAtOnce(dialog, kIdInfoFirst + i, AccountInfo::GetField(i).c_str());
        return TRUE;
    }
    if (msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    if (id == kIdOk) {
        for (int i = 0; i < kInfoFieldCount; ++i) AccountInfo::SetField(i, DialogItemText(dialog, kIdInfoFirst + i));
        EndDialog(dialog, kIdOk);
        return TRUE;
    }
    if (id == kIdCancel) {
        EndDialog(dialog, kIdCancel);
        return TRUE;
    }
    return FALSE;
}

void RunAccountInfo(HWND hwnd) {
    // The texts belong to an account: without one there is nothing to edit
    // and nowhere to keep them.
    if (!g_Account.isOpen) return;
    AccountInfoDialog dialog;
    ShowModalDialog(hwnd, kDlgAccountInfo, dialog);
    // The refresh and the save follow whichever button ended the dialog.
    RefreshAfterCommand(true);
    SaveAccount();
}
