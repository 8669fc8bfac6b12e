/*
 * Shared steps for the account commands. SlotFiles probes slot files through the shared
 * g_DataFile, and the path list covers the slots from kFirstAccountSlot up. Other helpers hold the
 * current and requested file names, show information boxes and balance errors, switch the view,
 * refill the register, save pending changes and close the account.
 */
#include "app/account_operations.h"

#include "app/account_lifecycle.h"
#include "app/account_slots.h"
#include "app/command_dispatch.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "model/model_texts.h"
#include "register/multi_records.h"
#include "register/register_display.h"
#include "base/bounded_text.h"
#include "storage/data_file.h"
#include "storage/save_account.h"
#include "ui/storage_messages.h"
#include "ui/message_box.h"

char g_RequestedAccountFile[kPathSize] = {};

bool SlotFiles::Exists(const char* path) { return DataFile::FileExists(path); }

// g_DataFile is opened, read and closed within this call, so no slot file stays open between
// probes.
bool SlotFiles::ReadHeader(const char* path, AccountHeader& header) {
    if (!OpenFileForReading(g_DataFile, path)) return false;
    g_DataFile.ReadAccountData(header);
    g_DataFile.CloseFile();
    return true;
}

// The pointers refer into g_AccountSlotPaths and are not copies.
std::vector<const char*> AccountSlotPathList() {
    std::vector<const char*> paths;
    for (int slot = kFirstAccountSlot; slot < kAccountSlotCount; ++slot) paths.push_back(g_AccountSlotPaths[slot]);
    return paths;
}

int CountExistingAccountFiles() {
    SlotFiles files;
    return CountExistingAccounts(AccountSlotPathList(), files);
}

void SetCurrentAccountFile(const char* path) { CopyBounded(g_CurrentAccountFile, path); }
void SetRequestedAccountFile(const char* path) { CopyBounded(g_RequestedAccountFile, path); }

void Inform(HWND owner, const char* text, const char* title) {
    ShowMessage(owner, text, title, MB_OK | MB_ICONINFORMATION);
}

void ReportBalanceResult(HWND hwnd, BalanceResult result) {
    if (result == BalanceResult::Ok) return;
    CloseFindDialog();
    // Any result that is neither Ok nor ReconciledOutOfRange shows the ending-balance text.
    Inform(hwnd, result == BalanceResult::ReconciledOutOfRange ? kReconciledTooLargeText : kEndingTooLargeText,
           kDataEntryErrorTitle);
}

void SelectAccountView(int view) {
    // The menu item is IDM_VIEW_ALL plus the view number, the mapping that RunView reverses.
    SelectViewMenuItem(IDM_VIEW_ALL + view);
    g_Account.view = view;
}

void RefillRegister(RefillAt where) {
    ClearRegister();
    g_MultiRecords.Refill(where);
    g_MultiRecords.SetFocusToRecordAndField(g_MultiRecords.LastFilledRow(), -1);
    g_MultiRecords.UpdateScrollBar();
}

bool SavePendingChanges() {
    // A closed account or an account with nothing pending counts as saved.
    if (!g_Account.isOpen || !g_Account.needsSaving) return true;
    return SaveAccount() == SaveOutcome::Saved;
}

void CloseAccount(HWND hwnd) {
    ClearRegister();
    SetTitle(hwnd, false);
    g_Account.ClearAccount();
    g_Account.isOpen = false;
    g_Account.visibleCount = 0;
    // Whatever was pending belonged to the records just freed.
    g_Account.needsSaving = false;
    // The history is reset only after the records are cleared, so it starts again from the empty
    // account.
    g_AccountHistory.Reset(g_Account);
    g_MultiRecords.UpdateScrollBar();
}
