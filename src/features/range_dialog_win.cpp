/*
 * Runs the date-range dialog that comes before printing and leaves the chosen range in the
 * caller's DateRange. RunRangeDialog hands the dialog a pointer to that range and the caption, and
 * the dialog's message handler sends each event to a helper. OnInit fills the fields and then
 * posts a click on All. OnChoice records the radio button, and OnOk validates both texts before
 * closing. Cancel resets the range.
 */
#include "features/range_dialog_win.h"

#include "features/date_range.h"
#include "model/account.h"
#include "ui/dialog_ids.h"
#include "ui/date_message.h"
#include "ui/dialog_runner.h"
#include "ui/message_box.h"
#include "values/date.h"

namespace {

struct RangeExchange {
    DateRange* range;
    const char* caption;
};

void OnInit(HWND dialog, RangeExchange& exchange) {
    SetWindowTextA(dialog, exchange.caption);
    SetDlgItemTextA(dialog, kIdRangeGroup, exchange.caption);
    exchange.range->SetDefaultTexts(g_Account);
    // Both edits accept at most kRangeTextSize - 1 characters, which leaves room for the
    // terminator in the buffers OnOk reads them into.
    SendDlgItemMessageA(dialog, kIdRangeFrom, EM_LIMITTEXT, kRangeTextSize - 1, 0);
    SendDlgItemMessageA(dialog, kIdRangeTo, EM_LIMITTEXT, kRangeTextSize - 1, 0);
    SetDlgItemTextA(dialog, kIdRangeFrom, exchange.range->fromText);
    SetDlgItemTextA(dialog, kIdRangeTo, exchange.range->toText);
    // Posted, not called, so it runs after WM_INITDIALOG returns. It goes through OnChoice like a
    // real click, storing All as the choice and disabling both date fields.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kIdRangeAll, BN_CLICKED), 0);
}

void OnChoice(HWND dialog, RangeExchange& exchange, int id) {
    // The choice is the button's own id, kIdRangeAll or kIdRangeDates.
    exchange.range->choice = static_cast<std::uint32_t>(id);
    // Checks id and clears every other button whose id lies between kIdRangeAll and kIdRangeDates.
    CheckRadioButton(dialog, kIdRangeAll, kIdRangeDates, id);
    const BOOL dates = id == kIdRangeDates;
    EnableWindow(GetDlgItem(dialog, kIdRangeFrom), dates);
    EnableWindow(GetDlgItem(dialog, kIdRangeTo), dates);
}

// Refuses a date by its message; the field in error gets the keyboard
// (when the dates are disabled the dialog keeps it).
void RefuseDate(HWND dialog, int field, int errorKind) {
    HWND control = GetDlgItem(dialog, field);
    if (IsWindowEnabled(control)) SetFocus(control);
    ShowDateError(g_Date, dialog, errorKind);
}

void OnOk(HWND dialog, RangeExchange& exchange) {
    char from[kRangeTextSize] = {};
    char to[kRangeTextSize] = {};
    GetDlgItemTextA(dialog, kIdRangeFrom, from, sizeof from);
    GetDlgItemTextA(dialog, kIdRangeTo, to, sizeof to);
    // Both dates are checked whichever button is chosen.
    switch (exchange.range->AcceptTexts(from, to)) {
        case kRangeBadFrom: RefuseDate(dialog, kIdRangeFrom, kDateErrorRangeFrom); return;
        case kRangeBadTo: RefuseDate(dialog, kIdRangeTo, kDateErrorRangeTo); return;
        case kRangeReversed:
            ShowMessage(dialog, kRangeReversedText, exchange.caption, MB_OK | MB_ICONINFORMATION);
            return;
    }
    // Reached only when AcceptTexts returned none of the three refusals. After a refusal the
    // dialog stays open for a correction.
    EndDialog(dialog, kIdOk);
}

// Cancel also forgets the range, so the dialog handles it itself.
class RangeDialog final : public Dialog {
public:
    explicit RangeDialog(const RangeExchange& exchange) : m_exchange(exchange) {}

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    RangeExchange m_exchange;
};

INT_PTR RangeDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    HWND dialog = Window();
    INT_PTR result = FALSE;
    // The shared handler sees every message first, and when it takes one, its result is returned
    // unchanged.
    if (HandleCommonDialogMessage(dialog, msg, wParam, {kDlgPrintRange, EndingButtons::None}, result)) return result;
    switch (msg) {
        case WM_INITDIALOG: OnInit(dialog, m_exchange); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kIdRangeAll:
                case kIdRangeDates: OnChoice(dialog, m_exchange, LOWORD(wParam)); return TRUE;
                case IDOK: OnOk(dialog, m_exchange); return TRUE;
                case IDCANCEL:
                    m_exchange.range->Reset();
                    EndDialog(dialog, kIdCancel);
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

}  // namespace

INT_PTR RunRangeDialog(HWND owner, DateRange& range, const char* caption) {
    // The exchange points at the caller's range, which lives past this call because
    // ShowModalDialog returns only once the dialog has ended.
    RangeDialog dialog({&range, caption});
    return ShowModalDialog(owner, kDlgPrintRange, dialog);
}
