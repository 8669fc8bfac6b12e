/*
 * Turns keys in one register row into focus moves and result codes, and reads the row's seven
 * fields back into its transaction record. RunWindow sends each event to a handler for the focused
 * field, and the handler sets m_Result and possibly m_FocusField. GetInput reads the fields in
 * screen order, stops at the first refusal and leaves m_Error set for TakeError. The amount paths
 * write into the record first and then ask g_Account to recompute balances, restoring amounts when
 * that fails. m_DateState is set by CheckRowDate, ValidateRowDate and GetInput, and RunDate reads
 * it to decide whether the focus may leave the date.
 */
#include "register/edit_record.h"

#include <cstdlib>
#include <cstring>

#include "base/bounded_text.h"
#include "model/account.h"
#include "model/model_texts.h"
#include "register/event_msg.h"
#include "register/multi_records.h"
#include "register/register_host.h"
#include "register/register_texts.h"
#include "values/amount.h"
#include "values/date.h"

namespace {

// Entry i is the kind of the row's field i, so the order follows the field numbers: three text
// fields, the description, two amounts and the balance.
constexpr int kFieldKinds[MAX_FLD] = {kKindText,   kKindText,   kKindText,   kKindDescription,
                                      kKindAmount, kKindAmount, kKindBalance};

// The check number's value: its leading digits, as the C library reads an
// integer; a sign or no digits at all give 0.
std::uint16_t CheckNumberOf(const char* text) {
    // Base 10 with no end pointer: "0042x" gives 42, and "" or "x1" give 0.
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? static_cast<std::uint16_t>(value) : 0;
}

bool IsTabOrEnter(RegisterKey action) { return action == RegisterKey::Tab || action == RegisterKey::Enter; }

}  // namespace

// Zero amounts stay empty text, so a record shows only the side that holds money. The date is
// first copied into a terminated buffer because ToDisplay takes a string.
RowTexts RowTextsOf(const AcctRecord& record) {
    RowTexts texts{};
    CopyBoundedField(texts.reconcile, record.reconcile);
    char stored[kDateTextSize];
    CopyBoundedField(stored, record.date);
    CopyFixedText(texts.date, sizeof texts.date, g_Date.ToDisplay(stored));
    CopyBoundedField(texts.num, record.checkText);
    CopyBoundedField(texts.description, record.description);
    if (record.payment != 0.0) FormatAmount(texts.payment, record.payment);
    if (record.deposit != 0.0) FormatAmount(texts.deposit, record.deposit);
    return texts;
}

// Field i gets identifier m_FirstIdentifier + i. This relies on m_FirstIdentifier being declared
// before Fields, because members are initialized in declaration order.
EditRecord::EditRecord(int row)
    : m_FirstIdentifier(FieldId(row, 0)), m_Row(row), Fields{EditWindow(m_FirstIdentifier + 0, kFieldKinds[0]),
                                                             EditWindow(m_FirstIdentifier + 1, kFieldKinds[1]),
                                                             EditWindow(m_FirstIdentifier + 2, kFieldKinds[2]),
                                                             EditWindow(m_FirstIdentifier + 3, kFieldKinds[3]),
                                                             EditWindow(m_FirstIdentifier + 4, kFieldKinds[4]),
                                                             EditWindow(m_FirstIdentifier + 5, kFieldKinds[5]),
                                                             EditWindow(m_FirstIdentifier + 6, kFieldKinds[6])} {}

// Null when the row shows no record.
AcctRecord* EditRecord::ShownRecord() const {
    RecordNode* node = g_MultiRecords.RowNode(m_Row);
    return node ? node->record.get() : nullptr;
}

// ---------------------------------------------------------------------------
// Keys

void EditRecord::RunWindow(const eventMsg& ev) {
    // Saved before any handler moves the focus; GetInput(record, true) uses it to choose between
    // payment and deposit.
    m_PreviousFocusField = m_FocusField;
    // Reset on every event so that a result from an earlier key is never reported again.
    m_Result = RowResult::None;
    EditWindow& field = Fields[m_FocusField];
    field.SetAction(ev);
    const RegisterKey action = field.GetAction();

    switch (m_FocusField) {
        case RECONCILE_FLD: RunReconcile(action); break;
        case DATE_FLD:
            if (action != RegisterKey::None) RunDate(ev, action);
            break;
        case NUM_FLD:
        case DESC_FLD:
            // Tab or Enter in Num or Description moves exactly one field to the right.
            if (IsTabOrEnter(action)) {
                ++m_FocusField;
                m_Result = RowResult::OtherField;
            }
            CommonMoves(action);
            break;
        case PAYMENT_FLD:
        case DEPOSIT_FLD:
            if (action != RegisterKey::None) RunAmount(m_FocusField, action);
            break;
        default: break;
    }
}

void EditRecord::CommonMoves(RegisterKey action) {
    switch (action) {
        case RegisterKey::Up: m_Result = RowResult::PreviousRecord; break;
        case RegisterKey::Down: m_Result = RowResult::NextRecord; break;
        case RegisterKey::PageDown: m_Result = RowResult::PageDown; break;
        case RegisterKey::PageUp: m_Result = RowResult::PageUp; break;
        default: break;
    }
}

void EditRecord::RunReconcile(RegisterKey action) {
    char text[kFieldTextSize];
    Fields[RECONCILE_FLD].GetInput(text);
    // Here any text starting with 'R' passes; GetInput later accepts only exactly "R".
    if (text[0] != '\0' && text[0] != 'R') {
        ShowRegisterMessage(kReconcileOnlyText, kEntryErrorTitle);
        Fields[RECONCILE_FLD].Clear();
        SetRecordFocus(RECONCILE_FLD);
        return;
    }
    if (IsTabOrEnter(action)) {
        m_FocusField = RECONCILE_FLD + 1;
        m_Result = RowResult::OtherField;
    }
    CommonMoves(action);
}

void EditRecord::RunDate(const eventMsg& ev, RegisterKey action) {
    // On any other row the date must parse. On the blank last record an empty date is let through
    // while the row is empty and the key does not move forward: for example, Up on an empty row
    // gives PreviousRecord with no message.
    if (!g_MultiRecords.OnLastRecord()) {
        ValidateRowDate();
    } else {
        // The wheel and the scroll bar never run past the blank last record.
        if (ev.m_Scroll == 1 && ev.m_Key == RegisterKey::Down) return;
        const int state = CheckRowDate();
        if (state == kDateInvalid) {
            ValidateRowDate();
        } else if (state == kDateEmpty) {
            const bool leavesForward =
                IsTabOrEnter(action) || action == RegisterKey::Down || action == RegisterKey::PageDown;
            if (!IsRecordEmpty() || leavesForward) ValidateRowDate();
        }
    }
    // With an invalid date the key has no effect, so the focus stays in the date field.
    if (m_DateState == kDateInvalid) return;
    if (IsTabOrEnter(action)) {
        m_FocusField = NUM_FLD;
        m_Result = RowResult::DateAccepted;
    }
    CommonMoves(action);
}

void EditRecord::RunAmount(int field, RegisterKey action) {
    char text[kFieldTextSize];
    Fields[field].GetInput(text);
    if (Fields[field].IsInvalid()) {
        ShowRegisterMessage(kEntryAmountError, kAmountErrorTitle);
        m_Result = RowResult::Refused;
        return;
    }
    const bool isPayment = field == PAYMENT_FLD;
    // References let one path serve both fields; other is the opposite side.
    double& amount = isPayment ? m_Payment : m_Deposit;
    double& other = isPayment ? m_Deposit : m_Payment;
    amount = AmountValue(text);
    // The amount goes into the shown record before ComputeBalances runs, so the balances include
    // it.
    if (AcctRecord* record = ShownRecord()) {
        if (isPayment) record->payment = amount;
        else record->deposit = amount;
        const BalanceResult balances = g_Account.ComputeBalances();
        if (balances != BalanceResult::Ok) {
            ShowBalanceError(balances);
            m_Result = RowResult::Refused;
            amount = 0.0;  // the record keeps the typed amount until corrected
            return;
        }
    }
    // A non-zero amount empties the other side in the row's values, not in its field.
    if (amount != 0.0) other = 0.0;

    if (action == RegisterKey::Tab) {
        m_FocusField = isPayment ? DEPOSIT_FLD : RECONCILE_FLD;
        m_Result = RowResult::OtherField;
    } else if (action == RegisterKey::Enter) {
        // Enter on a zero payment goes on to Deposit. Any other Enter, for example a payment of
        // 12.50, moves to the next record with the focus back on the date.
        if (isPayment && amount == 0.0) {
            m_FocusField = DEPOSIT_FLD;
            m_Result = RowResult::OtherField;
        } else {
            m_FocusField = DATE_FLD;
            m_Result = RowResult::NextRecord;
        }
    }
    CommonMoves(action);
}

// ---------------------------------------------------------------------------
// Reading the row into its record

bool EditRecord::GetInput(AcctRecord& record, bool keyboardEvent) {
    // Set to invalid first, so every early return below leaves the date invalid.
    m_Error = false;
    m_DateState = kDateInvalid;
    char text[kFieldTextSize];

    Fields[RECONCILE_FLD].GetInput(text);
    if (text[0] != '\0' && std::strcmp(text, "R") != 0) {
        ShowRegisterMessage(kReconcileOnlyText, kEntryErrorTitle);
        m_Error = true;
        Fields[RECONCILE_FLD].Clear();
        return false;
    }
    CopyFixedText(record.reconcile, text);

    Fields[DATE_FLD].GetInput(text);
    // What the field shows of the stored date reads back as that date and
    // no other: a two-digit year cannot tell every century apart.
    char stored[kDateTextSize];
    CopyBoundedField(stored, record.date);
    const bool unchanged = stored[0] != '\0' && std::strcmp(text, g_Date.ToDisplay(stored)) == 0;
    if (!g_Date.Parse(text)) {
        ShowRegisterDateError();
        m_Error = true;
        return false;
    }
    m_DateState = kDateValid;
    // An unchanged date keeps the stored text, year and dayOfYear as they were.
    if (!unchanged) {
        CopyFixedText(record.date, g_Date.GetText());
        record.year = static_cast<std::uint16_t>(g_Date.GetYear());
        record.dayOfYear = static_cast<std::uint16_t>(g_Date.GetDayOfYear());
    }

    Fields[NUM_FLD].GetInput(text);
    CopyFixedText(record.checkText, text);
    // Taken from the field after copying, so it reads the same truncated text the record keeps.
    record.checkNumber = CheckNumberOf(record.checkText);

    Fields[DESC_FLD].GetInput(text);
    CopyFixedText(record.description, text);

    for (int field : {PAYMENT_FLD, DEPOSIT_FLD}) {
        Fields[field].GetInput(text);
        if (Fields[field].IsInvalid()) {
            ShowRegisterMessage(kEntryAmountError, kAmountErrorTitle);
            m_DateState = kDateInvalid;
            m_Error = true;
            return false;
        }
        (field == PAYMENT_FLD ? m_Payment : m_Deposit) = AmountValue(text);
    }

    // A record holds a payment or a deposit, never both.
    bool takesPayment = m_Payment != 0.0;
    int fieldToEmpty = -1;
    // When both sides or neither side hold money, the field the user was in decides. For example,
    // payment 5, deposit 7 and a previous focus of Payment keep the 5 and empty the Deposit field.
    if ((m_Payment != 0.0) == (m_Deposit != 0.0)) {
        const int userField = keyboardEvent ? m_PreviousFocusField : m_FocusField;
        takesPayment = userField == PAYMENT_FLD;
        fieldToEmpty = takesPayment ? DEPOSIT_FLD : PAYMENT_FLD;
    }
    record.payment = takesPayment ? m_Payment : 0.0;
    record.deposit = takesPayment ? 0.0 : m_Deposit;

    const BalanceResult balances = g_Account.ComputeBalances();
    if (balances != BalanceResult::Ok) {
        ShowBalanceError(balances);
        m_DateState = kDateInvalid;
        m_Error = true;
        // On refusal the side dropped above is put back, so the record holds both typed values
        // until they are corrected.
        if (takesPayment) record.deposit = m_Deposit;
        else record.payment = m_Payment;
        return false;
    }
    // The dropped field is emptied only on success, so a refused row keeps what was typed.
    if (fieldToEmpty >= 0) Fields[fieldToEmpty].Clear();
    m_Payment = 0.0;
    m_Deposit = 0.0;
    return true;
}

// ---------------------------------------------------------------------------
// Dates

int EditRecord::CheckRowDate() {
    // Like ValidateRowDate, but it shows no message and leaves the focus alone.
    m_DateState = kDateInvalid;
    char text[kFieldTextSize];
    Fields[DATE_FLD].GetInput(text);
    // An empty date leaves the pending change as it is: it may be a record
    // whose save failed, which only a successful save may forget.
    if (text[0] == '\0') {
        m_DateState = kDateEmpty;
    } else if (g_Date.Parse(text)) {
        m_DateState = kDateValid;
    }
    return m_DateState;
}

int EditRecord::ValidateRowDate() {
    m_DateState = kDateInvalid;
    char text[kFieldTextSize];
    Fields[DATE_FLD].GetInput(text);
    if (g_Date.Parse(text)) {
        m_DateState = kDateValid;
    } else {
        ShowRegisterDateError();
        // Passing -1 keeps the current field but gives it the keyboard focus again and selects its
        // text.
        SetRecordFocus(-1);
    }
    return m_DateState;
}

void EditRecord::setDateField() {
    // Only the date field can take today's date; from any other field only a message appears.
    if (m_FocusField != DATE_FLD) {
        ShowRegisterMessage(kIncorrectLocationText, kIncorrectLocationTitle);
        SetRecordFocus(-1);
        return;
    }
    Fields[DATE_FLD].Clear();
    char today[kStoredDateSize];
    g_Date.Today(today);
    Fields[DATE_FLD].SetText(g_Date.ToDisplay(today));
    // The account is marked changed even though no record has been written yet.
    g_Account.needsSaving = true;
}

// ---------------------------------------------------------------------------
// Focus and contents

void EditRecord::SetRecordFocus(int field) {
    // Any out-of-range value, -1 included, keeps the current focus field.
    if (field >= 0 && field < MAX_FLD) m_FocusField = field;
    Fields[m_FocusField].SetFocusToField();
    Fields[m_FocusField].SelectAll();
}

bool EditRecord::FieldHasText(int field) {
    char text[kFieldReadSize];
    // Reads the control directly instead of going through GetInput, so no amount cleaning or
    // control-character replacement is applied.
    Host().GetText(Fields[field].Index(), text, sizeof text);
    return text[0] != '\0';
}

bool EditRecord::IsRecordEmpty() {
    // The date is left out, so a row holding only a date still counts as empty.
    for (int field : {RECONCILE_FLD, NUM_FLD, DESC_FLD, PAYMENT_FLD, DEPOSIT_FLD})
        if (FieldHasText(field)) return false;
    return true;
}

void EditRecord::ClearRow() {
    for (EditWindow& field : Fields) field.Clear();
    // After clearing, the focus field returns to the date.
    m_FocusField = DATE_FLD;
}

void EditRecord::setFields(const AcctRecord& record) {
    const RowTexts texts = RowTextsOf(record);
    Fields[RECONCILE_FLD].SetText(texts.reconcile);
    Fields[DATE_FLD].SetText(texts.date);
    Fields[NUM_FLD].SetText(texts.num);
    Fields[DESC_FLD].SetText(texts.description);
    Fields[PAYMENT_FLD].SetText(texts.payment);
    Fields[DEPOSIT_FLD].SetText(texts.deposit);
    // Kept so that RunAmount and GetInput start from the record's own amounts.
    m_Payment = record.payment;
    m_Deposit = record.deposit;
}

void EditRecord::ShowBalance(double balance) {
    char text[kAmountTextSize];
    FormatBalance(text, balance);
    Fields[BALANCE_FLD].SetText(text);
}

bool EditRecord::TakeError() {
    // Reads the flag and clears it, so each refusal is reported once.
    const bool error = m_Error;
    m_Error = false;
    return error;
}
