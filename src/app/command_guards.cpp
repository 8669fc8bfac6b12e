#include "app/command_guards.h"

#include "base/log.h"
#include "model/account.h"
#include "register/multi_records.h"

bool CheckForErrors(HWND) {
    if (!g_MultiRecords.DropEmptyLastRecord()) return false;
    // The row with the focus must pass its own checks and, when something
    // was typed, every row must be committed and the account saved.
    if (!g_MultiRecords.CommitAndSave()) {
        WriteLog("CheckForErrors( hWnd )");
        return false;
    }
    return true;
}

bool CheckForErrorBeforeFind(HWND) {
    if (!g_MultiRecords.CheckLastRecordDate()) return false;
    if (!g_MultiRecords.CommitAndSave()) {
        WriteLog("CheckForErrorBeforeFind - CheckForErrors( hWnd )");
        return false;
    }
    return true;
}

void RefreshAfterCommand(bool focus) {
    if (!g_Account.isOpen) return;
    g_MultiRecords.Refill(RefillAt::Here());
    if (focus) g_MultiRecords.SetFocusToRecordAndField(-1, -1);
    g_MultiRecords.UpdateScrollBar();
}
