// The register object itself: its rows and the nodes they show, the
// focus, the refill from the account and the selection Find works on. What
// the events do is in the files beside it, one per kind of input:
// multi_records_keys.cpp (keys and the wheel), multi_records_mouse.cpp
// (clicks and the scroll bar) and multi_records_commit.cpp (writing rows
// back and saving, also before menu commands).
#include "register/multi_records.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/bounded_text.h"
#include "model/account.h"
#include "register/register_display.h"
#include "register/register_host.h"

MultiRecords g_MultiRecords;

namespace {

// Expands the index sequence so that row i is constructed as EditRecord(i): with 19 rows the array
// holds rows 0 to 18, each knowing its own row number.
template <std::size_t... I>
std::array<EditRecord, sizeof...(I)> MakeRows(std::index_sequence<I...>) {
    return {EditRecord(static_cast<int>(I))...};
}

}  // namespace

// Computes the balances only when this event has not already found them in range; a failed
// computation leaves the flag false, so the next call computes again.
bool MultiRecords::BalancesDisplayable() {
    if (!m_BalancesCurrent) m_BalancesCurrent = g_Account.ComputeBalances() == BalanceResult::Ok;
    return m_BalancesCurrent;
}

MultiRecords::MultiRecords()
    : m_OpeningBox(kOpeningBalanceId, kKindBalance),
      m_EndingBox(kEndingBalanceId, kKindBalance),
      m_EditR(MakeRows(std::make_index_sequence<kRegisterRows>{})) {}

// Null when m_Focus lies outside rows 0 to 18; inside that range it can still be null for an empty
// row.
RecordNode* MultiRecords::FocusedNode() const {
    return m_Focus >= 0 && m_Focus < kRegisterRows ? m_RowNodes[m_Focus] : nullptr;
}

RecordNode* MultiRecords::FocusedNodeInList() const {
    RecordNode* focused = FocusedNode();
    return g_Account.Contains(focused) ? focused : nullptr;
}

void MultiRecords::ResetFocus() {
    m_Focus = 0;
    m_EditFocus = DATE_FLD;
}

void MultiRecords::EmptyRows() {
    m_RowNodes.fill(nullptr);
    m_LastFilledRow = -1;
}

// The count rises by one per call, whatever row is given, so after EmptyRows the rows must be
// filled in order from row 0 for m_LastFilledRow to name the last one.
void MultiRecords::FillRow(int row, RecordNode* node) {
    m_RowNodes[row] = node;
    ++m_LastFilledRow;
}

// ---------------------------------------------------------------------------
// Helpers

void MultiRecords::ComputeOnLastRecord() {
    RecordNode* node = FocusedNode();
    // The row-18 test comes first so that m_RowNodes[19] is never read. Example: the focus on row
    // 5 showing the tail with row 6 empty gives true; row 6 showing a node gives false.
    const bool rowBelowEmpty = m_Focus == kLastRow || m_RowNodes[m_Focus + 1] == nullptr;
    m_OnLastRecord = node != nullptr && node == g_Account.Tail() && rowBelowEmpty;
}

bool MultiRecords::DateFieldEmpty(int row) {
    char text[kFieldReadSize];
    Host().GetText(m_EditR[row].Field(DATE_FLD).Index(), text, sizeof text);
    return text[0] == '\0';
}

RecordNode* MultiRecords::TopNode() const { return g_Account.NodeAtViewIndex(m_TopIndex); }

void MultiRecords::Refill(RefillAt where) {
    if (where.from != RefillAt::From::Here) g_Account.ComputeBalances();
    const int visible = static_cast<int>(g_Account.visibleCount);
    switch (where.from) {
        case RefillAt::From::Here: break;
        case RefillAt::From::Top: m_TopIndex = 0; break;
        case RefillAt::From::LastScreen: m_TopIndex = LastScreenTopIndex(); break;
        // The first row always shows a record of the view.
        case RefillAt::From::Index: m_TopIndex = std::clamp(where.index, 0, std::max(0, visible - 1)); break;
        // Example for Index: with 50 records in the view, index 70 becomes 49, and with none any
        // index becomes 0. FullScreen instead caps the index at the top of the last full screen.
        case RefillAt::From::FullScreen: m_TopIndex = std::clamp(where.index, 0, LastScreenTopIndex()); break;
    }
    DisplayRecords();
}

void MultiRecords::AppendBlankRecord() {
    g_Account.AppendRecord();
    DisplayRecords();
}

// Takes the untouched blank record at the end of the list away again.
void MultiRecords::RemoveBlankTail() {
    RecordNode* tail = g_Account.Tail();
    if (!g_Account.Unlink(tail)) return;  // the last record of an account stays
    // Every row showing the tail is cleared and uncounted; the balances are computed again because
    // the list lost a record.
    for (int row = 0; row < kRegisterRows; ++row) {
        if (m_RowNodes[row] != tail) continue;
        m_RowNodes[row] = nullptr;
        m_EditR[row].ClearRow();
        --m_LastFilledRow;
    }
    g_Account.ComputeBalances();
}

void MultiRecords::ClampFocus() {
    if (m_Focus > m_LastFilledRow) m_Focus = std::max(0, m_LastFilledRow);
}

// ---------------------------------------------------------------------------
// Focus

void MultiRecords::SetFocusToRecordAndField(int focusRecord, int focusField, int onRectifiedField, int iChangeFocus) {
    if (focusRecord != kKeep) m_Focus = focusRecord;
    if (m_LastFilledRow < 0) {
        m_Focus = 0;
        return;
    }
    m_Focus = std::clamp(m_Focus, 0, kLastRow);
    if (m_Focus <= m_LastFilledRow) {
        FocusedRow().SetRecordFocus(focusField);
        m_EditFocus = FocusedRow().FocusField();
        return;
    }
    // Example: a request for row 18 with rows 0 to 12 filled lands on row 12, on the Date field
    // unless onRectifiedField is 'R' and iChangeFocus is neither 0 nor kKeep.
    m_Focus = m_LastFilledRow;
    if (!(onRectifiedField == 'R' && iChangeFocus != 0 && iChangeFocus != kKeep)) m_EditFocus = DATE_FLD;
    FocusedRow().SetRecordFocus(m_EditFocus);
}

void MultiRecords::SetFocusWithoutActivating(int row, int field) {
    m_Focus = row;
    if (m_LastFilledRow < 0) {
        m_Focus = 0;
        return;
    }
    m_Focus = std::clamp(m_Focus, 0, kLastRow);
    if (m_Focus > m_LastFilledRow) {
        m_Focus = m_LastFilledRow;
        field = DATE_FLD;
    }
    // A field out of range, such as kKeep, leaves the row's field as it is; m_EditFocus is then
    // read back from the row.
    if (field >= 0 && field < MAX_FLD) FocusedRow().SetFocusField(field);
    m_EditFocus = FocusedRow().FocusField();
}

void MultiRecords::ShowLastRecords() {
    if (!g_Account.isOpen) return;
    // Refill leaves the focus and the scroll bar alone, so they are set after it, on the refilled
    // rows.
    Refill(RefillAt::LastScreen());
    SetFocusToRecordAndField(m_LastFilledRow, DATE_FLD);
    UpdateScrollBar();
}

// ---------------------------------------------------------------------------
// Selection of the focused field

bool MultiRecords::GetSelection(int& start, int& end) {
    Host().GetSelection(FocusedFieldNumber(), start, end);
    return start < end;
}

bool MultiRecords::GetSelectedText(int& start, int& end, char* text, std::size_t size) {
    if (size == 0) return false;
    text[0] = '\0';
    if (!GetSelection(start, end)) return false;
    char whole[kFieldReadSize];
    Host().GetText(FocusedFieldNumber(), whole, sizeof whole);
    const int length = static_cast<int>(std::strlen(whole));
    // The selection is clamped to the text actually read: start 5 and end 20 in a 10-character
    // text copy characters 5 to 9.
    const int from = std::clamp(start, 0, length);
    const int to = std::clamp(end, from, length);
    CopyBoundedField(text, size, whole + from, static_cast<std::size_t>(to - from));
    return true;
}

void MultiRecords::SetSelection(int start, int end) { Host().SetSelection(FocusedFieldNumber(), start, end); }
