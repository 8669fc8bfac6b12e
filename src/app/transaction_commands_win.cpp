#include "app/transaction_commands.h"

#include <algorithm>
#include <memory>

#include "model/account.h"
#include "register/multi_records.h"
#include "register/register_host.h"
#include "storage/save_account.h"
#include "ui/message_box.h"

namespace {

// Saving exchanges records between nodes to sort them, so a record is
// found again by its own address.
RecordNode* NodeHolding(const AcctRecord* record) {
    for (RecordNode* n = g_Account.Head(); n; n = n->next)
        if (n->record.get() == record) return n;
    return nullptr;
}

// The focused row's node, when it is still in the list; otherwise the rows
// are refilled where they are, the focus kept, and null comes back.
RecordNode* FocusedNodeOrRefill() {
    RecordNode* focused = g_MultiRecords.FocusedNodeInList();
    if (!focused) {
        g_MultiRecords.Refill(RefillAt::Here());
        g_MultiRecords.SetFocusToRecordAndField();
    }
    return focused;
}

// After a record went in or out: the rows refilled from firstRow (kept
// within the view), the focus on the Date field of the row focusRow()
// names once they are filled, and the change saved at once under its name.
template <class FocusRow>
void ShowAndSaveChange(int firstRow, FocusRow focusRow, const char* changeName) {
    MultiRecords& reg = g_MultiRecords;
    reg.Refill(RefillAt::Index(firstRow));
    reg.SetFocusToRecordAndField(focusRow(), DATE_FLD);
    g_Account.needsSaving = true;
    g_AccountHistory.NameNextChange(changeName);
    g_MultiRecords.Save();
    reg.UpdateScrollBar();
}

}  // namespace

void NewTransaction() {
    if (!g_Account.isOpen) return;
    MultiRecords& reg = g_MultiRecords;
    const int row = reg.Focus();
    RecordNode* focused = FocusedNodeOrRefill();
    if (!focused) return;
    // A row without a valid date is finished first: no blank goes above
    // the blank row waiting at the end, and a date typed wrong is shown
    // as wrong, with its text kept for correcting.
    switch (reg.CheckRowDate(row)) {
        case kDateValid: break;
        case kDateInvalid: reg.ValidateRowDate(row); [[fallthrough]];
        default: reg.SetFocusToRecordAndField(); return;
    }
    const AcctRecord* record = focused->record.get();
    if (!reg.Row(row).GetInput(*focused->record)) {
        reg.SetFocusToRecordAndField();
        return;
    }
    // No blank goes in while the change before it cannot be saved.
    const bool saved = !g_Account.needsSaving || reg.Save() == SaveOutcome::Saved;
    RecordNode* below = saved ? NodeHolding(record) : nullptr;
    if (!below) {
        reg.Refill(RefillAt::Here());
        reg.SetFocusToRecordAndField();
        return;
    }

    RecordNode* added = g_Account.InsertBefore(below);
    // The blank takes the focused row's place on the screen; the record it
    // went above moves one row down.
    const int index = g_Account.ViewIndexOf(added);
    ShowAndSaveChange(
        index - row, [&] { return index - reg.TopIndex(); }, kNewTransactionChange);
}

void DeleteTransaction() {
    if (!g_Account.isOpen) return;
    MultiRecords& reg = g_MultiRecords;
    const int row = reg.Focus();
    RecordNode* focused = FocusedNodeOrRefill();
    if (!focused) return;
    // Kept alive until the rows have been refilled: until then a row still
    // names it.
    UnlinkedNode removed = g_Account.Unlink(focused);
    if (!removed) {
        ShowRegisterMessage(kLastTransactionText, kDeleteTransactionTitle);
        reg.SetFocusToRecordAndField();
        return;
    }
    // Whatever was refused in the row went with its record.
    reg.Row(row).TakeError();
    ShowAndSaveChange(
        reg.TopIndex(), [&] { return std::max(0, row - 1); }, kDeleteTransactionTitle);
}

void RunNewTransactionCommand(HWND, int) { NewTransaction(); }

void RunDeleteTransactionCommand(HWND hwnd, int) {
    if (!g_Account.isOpen) return;
    if (ShowMessage(hwnd, kAreYouSureText, kDeleteTransactionTitle, MB_YESNO | MB_ICONQUESTION,
                    FindDialogBeforeMessage::Close) != IDYES) {
        g_MultiRecords.SetFocusToRecordAndField();
        return;
    }
    DeleteTransaction();
}
