// The register object: routes every event of the 19-row register to the
// focused row, then carries out the movement it asks for — which row and
// field get the focus, when a row is written back into its record and the
// account saved, when the rows are refilled from another place in the list,
// and the blank record that waits at the end while the user types there.
#pragma once

#include <array>
#include <cstddef>

#include "register/edit_record.h"
#include "register/event_msg.h"
#include "storage/save_attempt.h"

struct RecordNode;

// Keyboard focus to "keep" in SetFocusToRecordAndField.
inline constexpr int kKeep = -1;
inline constexpr int kLastRow = kRegisterRows - 1;  // 18
// Rows moved by Page Up and Page Down.
inline constexpr int kPageRows = 18;

// Where a refill puts the register's first row, as an index into the view.
// The register keeps that index, not a node: after the list changed
// (records sorted, inserted or taken out) it finds its first row again by
// the index.
struct RefillAt {
    enum class From {
        Here,        // where it is
        Top,         // the view's first record
        LastScreen,  // the last screenful of the view
        Index,       // index, kept within the view
        FullScreen,  // index, kept to a full last screen
    };
    From from = From::Here;
    int index = 0;

    static constexpr RefillAt Here() { return {From::Here, 0}; }
    static constexpr RefillAt Top() { return {From::Top, 0}; }
    static constexpr RefillAt LastScreen() { return {From::LastScreen, 0}; }
    static constexpr RefillAt Index(int index) { return {From::Index, index}; }
    static constexpr RefillAt FullScreen(int index) { return {From::FullScreen, index}; }
};

class MultiRecords {
public:
    MultiRecords();

    // Routes one key, click, scroll or Insert Date to the focused row and
    // carries out what it asks for. True when the edit control should also
    // handle the input, false when the input is swallowed.
    bool HandleEvent(eventMsg ev);

    // Each argument kKeep for "keep". The row is clamped to the last filled
    // row (then the Date field, unless onRectifiedField is 'R' and
    // iChangeFocus is not 0).
    void SetFocusToRecordAndField(int focusRecord = kKeep, int focusField = kKeep, int onRectifiedField = kKeep,
                                  int iChangeFocus = kKeep);
    // As above without moving the keyboard focus.
    void SetFocusWithoutActivating(int row, int field);

    // Checks run before menu commands (see the command guards).
    bool DropEmptyLastRecord();
    bool CheckLastRecordDate();
    bool CommitAllRows();
    // The focused row passes its checks and, when something changed, every
    // row is committed, the account saved and the register refilled. False
    // when a check or the save failed (a failed save is told once).
    bool CommitAndSave();
    // The focused row's record takes its date-order place, then the account
    // is saved through the host; the outcome says whether a failure was
    // told.
    SaveOutcome Save();
    // Puts the focused row's record in its date-order place; true when it
    // moved (the balances are then to be computed again).
    bool SortFocusedRecord();

    int CheckRowDate(int row) { return m_EditR[row].CheckRowDate(); }
    int ValidateRowDate(int row) { return m_EditR[row].ValidateRowDate(); }

    // The scroll bar: line and page actions (RegisterKey::Up, RegisterKey::Down, RegisterKey::PageUp,
    // RegisterKey::PageDown), the thumb dropped at a position, and its update.
    void ScrollBarKey(RegisterKey key);
    void ThumbDrop(int position);
    void UpdateScrollBar();

    // Before the rows are filled for another view: the untouched blank
    // record at the end goes, since the refill adds one back only where the
    // view has no record to show.
    void DropBlankTail();

    // After opening an account or changing the view or the date format:
    // the last screenful of the view, the focus on the last record's Date.
    void ShowLastRecords();

    // Fills the 19 rows and the balance boxes from the account, the first
    // row at where. The focused row's record first takes its sorted place.
    // The focus and the scroll bar are left to the caller, which knows
    // which row it wants.
    void Refill(RefillAt where);
    // View index of the record in the first row.
    int TopIndex() const { return m_TopIndex; }
    // The node the first row shows (or the tail when the view has nothing
    // from there); null for an empty list.
    RecordNode* TopNode() const;

    // Selection of the focused field, for Find.
    bool GetSelection(int& start, int& end);
    bool GetSelectedText(int& start, int& end, char* text, std::size_t size);
    void SetSelection(int start, int end);

    int Focus() const { return m_Focus; }
    int EditFocus() const { return m_EditFocus; }
    void SetEditFocus(int field) { m_EditFocus = field; }
    int FocusedFieldNumber() const { return m_Focus * MAX_FLD + m_EditFocus; }
    EditRecord& Row(int row) { return m_EditR[row]; }
    EditWindow& OpeningBox() { return m_OpeningBox; }
    EditWindow& EndingBox() { return m_EndingBox; }
    // The focused row's node, or nullptr.
    RecordNode* FocusedNode() const;
    // As FocusedNode, and only when the node is still in the account's
    // list: a command may have taken it out (Delete Transaction) or closed
    // the account since the rows were filled. Walks the list.
    RecordNode* FocusedNodeInList() const;

    // Back to no account: row 0, Date field.
    void ResetFocus();

    // The node shown in each row, or nullptr for an empty row.
    RecordNode* RowNode(int row) const { return m_RowNodes[row]; }
    // Row index of the last filled row; -1 when no row is filled.
    int LastFilledRow() const { return m_LastFilledRow; }
    bool IsFilledRow(int row) const { return row >= 0 && row <= m_LastFilledRow; }
    // For the refill, which fills the rows from the top: no row shows a
    // node, then row after row is paired with its node.
    void EmptyRows();
    void FillRow(int row, RecordNode* node);
    // True while the event being handled started with the focus on the
    // account's tail record and the row below it empty (below row 18 counts
    // as empty).
    bool OnLastRecord() const { return m_OnLastRecord; }

private:
    enum class Target { Accepted, Refused, BecameKey };

    EditRecord& FocusedRow() { return m_EditR[m_Focus]; }
    // The balances are in range, so the rows may show them.
    bool BalancesDisplayable();
    void ComputeOnLastRecord();
    bool DateFieldEmpty(int row);
    bool IsUntouchedBlankRow(int row);
    bool CommitRow(const eventMsg& ev);
    int Advance() const;
    void SaveIfNeeded();
    void AppendBlankRecord();
    void RemoveBlankTail();
    void ClampFocus();

    void ActOnResult(const eventMsg& ev);
    void NextRecord(const eventMsg& ev);
    void PreviousRecord(const eventMsg& ev);
    void PageDown(const eventMsg& ev);
    void PageUp(const eventMsg& ev);

    // Clicks and thumb drops; false when the event became a key event.
    bool RunMouse(eventMsg& ev);
    void ClickInFocusedRow(int field, const eventMsg& ev);
    bool LeaveFocusedRow(const eventMsg& ev);
    Target CheckTarget(int row, int field, eventMsg& ev);
    void ClickOtherRow(int row, int field, const eventMsg& ev);

    int m_TopIndex = 0;
    int m_Focus = 0;
    int m_EditFocus = DATE_FLD;
    // What HandleEvent returns: true when the edit control also handles the input.
    bool m_PassToControl = true;
    std::array<RecordNode*, kRegisterRows> m_RowNodes = {};
    int m_LastFilledRow = -1;
    bool m_OnLastRecord = false;
    // This event has just computed the balances and found them in range (a
    // committed row, a range check) and changed nothing since: the check,
    // the save and the refill that follow take them without walking the
    // whole account again. Cleared by every event and by a sort that moves
    // a record.
    bool m_BalancesCurrent = false;
    int m_ScrollMax = 0;
    EditWindow m_OpeningBox;
    EditWindow m_EndingBox;
    std::array<EditRecord, kRegisterRows> m_EditR;
};

// The one register.
extern MultiRecords g_MultiRecords;
