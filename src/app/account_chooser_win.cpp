/*
 * Lets the user pick one account from the slot files. RunAccountChooser builds the list from the
 * slot paths, tells the user and records a cancel when no account exists, and otherwise runs a
 * modal ChooserDialog over that list. The dialog fills its list box with the entry names, selects
 * the first one and keeps the file-name label and list.selected in step with the selection. OK or
 * a double click records a choice and Cancel records a cancel, all in the shared AccountList,
 * which RunAccountChooser reads through Chosen() once the dialog ends.
 */
#include "app/account_chooser_win.h"

#include "app/account_operations.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"

namespace {

// A list box with no selection answers LB_ERR, which is read as row 0, so the first entry stands
// in.
int CurrentIndex(HWND dialog) {
    const LRESULT index = SendDlgItemMessageA(dialog, kIdAccountList, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? 0 : static_cast<int>(index);
}

// The file name under the list follows the selection.
void ShowSelectedFileName(HWND dialog, AccountList& list) {
    const int index = CurrentIndex(dialog);
    // An index past the entries leaves list.selected and the label as they were.
    if (index >= static_cast<int>(list.entries.size())) return;
    // list.selected stores the row plus one: row 0 gives 1, row 2 gives 3.
    list.selected = index + 1;
    SetDlgItemTextA(dialog, kIdAccountFileName, list.entries[static_cast<std::size_t>(index)].fileName);
}

void Choose(HWND dialog, AccountList& list) {
    // The selection is read again here, so the choice follows the list box even if no
    // LBN_SELCHANGE came before OK.
    ShowSelectedFileName(dialog, list);
    list.result = kChooserChosen;
    EndDialog(dialog, kIdOk);
}

// The chooser serves two dialog numbers, so it places the dialog itself; its
// Cancel also records the cancelled choice.
class ChooserDialog final : public Dialog {
public:
    ChooserDialog(int dialogNumber, AccountList& list) : m_dialogNumber(dialogNumber), m_list(list) {}

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL InitChooser(HWND dialog);

    int m_dialogNumber;
    AccountList& m_list;
};

BOOL ChooserDialog::InitChooser(HWND dialog) {
    PlaceDialog(dialog, m_dialogNumber, kDialogFontBold, 0);
    HWND listBox = GetDlgItem(dialog, kIdAccountList);
    for (const AccountListEntry& entry : m_list.entries)
        SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name));
    SendMessageA(listBox, LB_SETCURSEL, 0, 0);
    ShowSelectedFileName(dialog, m_list);
    SetFocus(listBox);
    return FALSE;  // the focus is set
}

INT_PTR ChooserDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    HWND dialog = Window();
    INT_PTR result = FALSE;
    // No ending buttons are handed to the common handler, so OK and Cancel reach the WM_COMMAND
    // cases below and set list.result before the dialog ends.
    if (HandleCommonDialogMessage(dialog, msg, wParam, {kPlacedByProcedure, EndingButtons::None}, result))
        return result;
    if (msg == WM_INITDIALOG) return InitChooser(dialog);
    if (msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kIdAccountList) {
        if (code == LBN_SELCHANGE) ShowSelectedFileName(dialog, m_list);
        else if (code == LBN_DBLCLK) Choose(dialog, m_list);
        return TRUE;
    }
    if (id == kIdOk) {
        Choose(dialog, m_list);
        return TRUE;
    }
    if (id == kIdCancel) {
        m_list.result = kChooserCancelled;
        EndDialog(dialog, kIdCancel);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

const AccountListEntry* RunAccountChooser(HWND hwnd, int dialogNumber, const char* title, AccountList& list) {
    SlotFiles files;
    BuildAccountList(list, title, AccountSlotPathList(), files);
    if (list.entries.empty()) {
        Inform(hwnd, kNoAccountsText, kNoAccountsTitle);
        list.result = kChooserCancelled;
        return nullptr;
    }
    ChooserDialog dialog(dialogNumber, list);
    ShowModalDialog(hwnd, dialogNumber, dialog);
    return list.Chosen();
}
