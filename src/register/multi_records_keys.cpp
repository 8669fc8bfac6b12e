// Every event enters at HandleEvent; this file holds the keys and the
// wheel. Each key the focused row does not keep for itself moves the focus
// to another row or another screenful, and the row it leaves is committed
// first. A wheel line and a scroll-bar arrow or page click arrive as keys.
#include "register/multi_records.h"

#include <algorithm>

#include "model/account.h"
#include "register/register_display.h"
#include "register/register_host.h"
#include "storage/save_attempt.h"

// Rows to move down after leaving a row: in the Current view a record just
// marked "R" leaves the view, and the next one moves up into its row.
int MultiRecords::Advance() const {
    RecordNode* node = FocusedNode();
    return g_Account.view == ViewCurrent && node && IsReconciled(*node->record) ? 0 : 1;
}

bool MultiRecords::HandleEvent(eventMsg ev) {
    if (!g_Account.isOpen || m_LastFilledRow < 0) return ev.m_Type == EventKind::Key;
    // One key, click or scroll is one action: one save attempt, one message.
    SaveAttempt attempt;
    if (ev.m_Type == EventKind::InsertDate) {
        FocusedRow().setDateField();
        return false;
    }
    m_PassToControl = true;
    m_BalancesCurrent = false;
    ComputeOnLastRecord();
    if (ev.m_Type == EventKind::Mouse && (ev.m_Button == ClickTarget::Field || ev.m_Button == ClickTarget::ThumbDrop)) {
        if (RunMouse(ev)) return m_PassToControl;
        ComputeOnLastRecord();  // the click became a key on another row
    }
    m_EditFocus = FocusedRow().FocusField();
    if (ev.m_Type == EventKind::Key && !CheckLastRecordDate()) return true;
    if (ev.m_Type == EventKind::Mouse) {
        m_PassToControl = false;
    } else {
        FocusedRow().RunWindow(ev);
        ActOnResult(ev);
    }
    UpdateScrollBar();
    return m_PassToControl;
}

void MultiRecords::ActOnResult(const eventMsg& ev) {
    switch (FocusedRow().Result()) {
        case RowResult::NextRecord: NextRecord(ev); break;
        case RowResult::PreviousRecord: PreviousRecord(ev); break;
        case RowResult::PageDown: PageDown(ev); break;
        case RowResult::PageUp: PageUp(ev); break;
        case RowResult::DateAccepted:
        case RowResult::OtherField:
            if (!CommitRow(ev)) return;
            if (RecordNode* node = FocusedNode()) FocusedRow().setFields(*node->record);
            // The Balance column follows the amount at once.
            RefreshBalances();
            SetFocusToRecordAndField();
            break;
        case RowResult::Refused: SetFocusToRecordAndField(); break;
        case RowResult::None: break;
    }
}

void MultiRecords::NextRecord(const eventMsg& ev) {
    if (!CommitRow(ev)) return;
    const int advance = Advance();
    if (m_Focus != kLastRow) {
        if (m_Focus == m_LastFilledRow && FocusedRow().DateState() == kDateInvalid) {
            Refill(RefillAt::Index(m_TopIndex));
            SetFocusToRecordAndField();
            return;
        }
        SaveIfNeeded();
        if (g_Account.view == ViewCurrent && advance == 0) DisplayRecords();
        m_Focus = std::min(m_Focus + advance, kLastRow);
        if (!FocusedNode()) {
            AppendBlankRecord();
            SetFocusToRecordAndField(m_Focus, DATE_FLD);
            return;
        }
    } else {
        DisplayRecords();
        if (FocusedRow().DateState() != kDateInvalid) SaveIfNeeded();
        // A record that just left the Current view already made room.
        Refill(RefillAt::Index(m_RowNodes[kLastRow] ? m_TopIndex + advance : m_TopIndex));
        if (!m_RowNodes[kLastRow]) {
            AppendBlankRecord();
            m_EditFocus = DATE_FLD;
        }
    }
    DisplayRecords(m_BalancesCurrent);
    SetFocusToRecordAndField(m_Focus, ev.m_Key == RegisterKey::Enter ? DATE_FLD : m_EditFocus);
}

void MultiRecords::PreviousRecord(const eventMsg& ev) {
    if (m_OnLastRecord && DateFieldEmpty(m_Focus)) {
        // Leaving the untouched blank record at the end takes it away.
        if (m_Focus > 0) {
            RemoveBlankTail();
            --m_Focus;
            DisplayRecords();
        } else if (m_TopIndex >= 1) {
            RemoveBlankTail();
            Refill(RefillAt::Index(m_TopIndex - 1));
        } else {
            Host().Beep();
        }
        SetFocusToRecordAndField(m_Focus, m_EditFocus);
        return;
    }
    if (!CommitRow(ev)) return;
    if (FocusedRow().DateState() == kDateValid && BalancesDisplayable()) {
        SaveIfNeeded();
        if (m_Focus >= 1) {
            --m_Focus;
        } else if (m_TopIndex >= 1) {
            --m_TopIndex;
        } else {
            Host().Beep();
        }
        Refill(RefillAt::Index(m_TopIndex));
        if (m_RowNodes[0] && m_RowNodes[0] == g_Account.Tail()) m_EditFocus = DATE_FLD;
    }
    SetFocusToRecordAndField(m_Focus, m_EditFocus);
}

void MultiRecords::PageDown(const eventMsg& ev) {
    if (!CommitRow(ev)) return;
    if (m_Focus != kLastRow && m_Focus == m_LastFilledRow && FocusedRow().DateState() == kDateInvalid) return;
    if (BalancesDisplayable()) {
        const int advance = Advance();
        SaveIfNeeded();
        if (g_Account.view == ViewCurrent && advance == 0) DisplayRecords();
        if (m_LastFilledRow == kLastRow) {
            Refill(RefillAt::Index(m_TopIndex + kPageRows));
            ClampFocus();
        } else {
            Refill(RefillAt::Index(m_TopIndex));
            m_Focus = std::max(0, m_LastFilledRow);
        }
    }
    SetFocusToRecordAndField(m_Focus, DATE_FLD);
}

void MultiRecords::PageUp(const eventMsg& ev) {
    if (m_OnLastRecord && DateFieldEmpty(m_Focus)) {
        if (m_Focus == 0 && m_TopIndex == 0) {
            Host().Beep();
        } else if (m_TopIndex == 0) {
            RemoveBlankTail();
            m_Focus = 0;
        } else {
            RemoveBlankTail();
            Refill(RefillAt::Index(m_TopIndex >= kPageRows ? m_TopIndex - kPageRows : 0));
            ClampFocus();
        }
        SetFocusToRecordAndField(m_Focus, DATE_FLD);
        return;
    }
    if (!CommitRow(ev)) return;
    if (FocusedRow().DateState() == kDateValid && BalancesDisplayable()) {
        SaveIfNeeded();
        DisplayRecords();
        if (m_TopIndex >= kPageRows) {
            Refill(RefillAt::Index(m_TopIndex - kPageRows));
            ClampFocus();
        } else if (m_TopIndex == 0 && m_Focus == 0) {
            Host().Beep();
            Refill(RefillAt::Index(m_TopIndex));
        } else {
            m_Focus = 0;
            Refill(RefillAt::Top());
        }
    }
    SetFocusToRecordAndField(m_Focus, DATE_FLD);
}
