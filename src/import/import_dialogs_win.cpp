// The preview of an import (a report list with check boxes) and the choice
// of account in a file that holds several.
#include "import/import_dialogs_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/dpi_win.h"
#include "base/wide_path_win.h"
#include "import/import_dialog_ids.h"
#include "import/import_texts.h"
#include "import/statement_match.h"
#include "model/account.h"
#include "ui/common_dialogs_win.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"
#include "ui/dialog_table.h"
#include "ui/program_icon.h"
#include "values/date.h"

namespace {

using namespace dlgstyle;

// Report view with a single selection that stays visible even when the list loses focus, so the
// row last acted on can still be seen.
constexpr std::uint32_t kListReport = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
constexpr std::uint32_t kListBoxStyle = kListNotify | kBorder | kVScroll | kTabStop;

// Every control is made visible here, so the tables below leave out kVisible; the id is narrowed
// to the template's 16 bits.
constexpr ControlDescription Control(std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height,
                                     int id, std::uint32_t style, const char* windowClass, const char* text) {
    return {x, y, width, height, static_cast<std::uint16_t>(id), style | kVisible, windowClass, text};
}

// Both dialogs get a caption and a system menu; extraStyle lets the preview add a resizable frame,
// which the choice dialog does without.
constexpr DialogDescription Dialog(std::uint16_t width, std::uint16_t height,
                                   std::span<const ControlDescription> controls, std::uint32_t extraStyle = 0) {
    return {kPopup | kCaption | kSysMenu | extraStyle, 0, 0, width, height, "", "", kImportTitle, 0, "", controls};
}

// Positions are in dialog units, as the template places them; RecordLayout later reads the placed
// pixel rectangles and keeps their distances to the right and bottom edges.
constexpr ControlDescription kPreviewControls[] = {
    Control(8, 6, 384, 9, kIdImportFile, kStaticLeft, "STATIC", ""),
    Control(8, 17, 384, 9, kIdImportAccount, kStaticLeft, "STATIC", ""),
    Control(8, 28, 384, 9, kIdImportPeriod, kStaticLeft, "STATIC", ""),
    Control(8, 39, 384, 9, kIdImportBeforeOpening, kStaticLeft, "STATIC", ""),
    Control(8, 52, 384, 139, kIdImportList, kListReport | kBorder | kTabStop, WC_LISTVIEWA, ""),
    Control(140, 198, 40, 14, kIdOk, kDefPushButton | kTabStop, "BUTTON", "&OK"),
    Control(220, 198, 40, 14, kIdCancel, kPushButton | kTabStop, "BUTTON", "&Cancel"),
    // Last in the tab order: Tab from the list still reaches OK first.
    Control(8, 200, 100, 10, kIdImportReverse, kAutoCheckBox | kTabStop, "BUTTON", "Re&verse signs"),
};
// WS_THICKFRAME makes the preview resizable, which is why it answers WM_SIZE and WM_GETMINMAXINFO
// and the choice dialog does not.
constexpr DialogDescription kPreviewDialog = Dialog(400, 220, kPreviewControls, WS_THICKFRAME);

constexpr ControlDescription kChoiceControls[] = {
    Control(8, 6, 164, 18, kIdImportChoiceText, kStaticLeft, "STATIC", kChooseStatementText),
    Control(8, 27, 164, 52, kIdImportChoiceList, kListBoxStyle, "LISTBOX", ""),
    Control(40, 86, 40, 14, kIdOk, kDefPushButton | kTabStop, "BUTTON", "&OK"),
    Control(100, 86, 40, 14, kIdCancel, kPushButton | kTabStop, "BUTTON", "&Cancel"),
};
constexpr DialogDescription kChoiceDialog = Dialog(180, 108, kChoiceControls);
// The choice ends its dialog with this plus the index chosen, apart from
// the ending values of OK and Cancel.
constexpr INT_PTR kFirstChoice = 100;

// One list-view column: the header title and the alignment its cells use.
struct Column {
    const char* title;
    int format;
};
// The order here is the subitem order AddColumns gives, so kColDate, kColAmount and the other
// indices AddRow writes to must name these same positions.
constexpr Column kColumns[kImportColumnCount] = {
    {"Action", LVCFMT_LEFT},      {"Date", LVCFMT_LEFT},    {"Num", LVCFMT_LEFT},
    {"Description", LVCFMT_LEFT}, {"Amount", LVCFMT_RIGHT}, {"Register record", LVCFMT_LEFT},
};

// State image 0 shows no box, 1 an empty one, 2 a ticked one.
constexpr UINT kNoBox = INDEXTOSTATEIMAGEMASK(0);
constexpr UINT kEmptyBox = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kTickedBox = INDEXTOSTATEIMAGEMASK(2);

// Where the controls sit against the dialog's right and bottom edges, as
// the template placed them: resizing keeps these distances.
struct PreviewLayout {
    // It also serves as the minimum track size and as the floor for a size kept from an earlier
    // import.
    SIZE smallest{};  // the dialog's window as first shown
    SIZE client{};    // its client area then
    RECT list{};      // client coordinates
    RECT ok{};
    RECT cancel{};
    RECT reverse{};
    // Taken from the File line alone, and used for all four lines above the list.
    int lineRight = 0;  // the right end of the lines above the list
};

// References to the caller's objects: Reverse signs rewrites statement and rows in place, and OK
// writes the boxes into ticked.
struct Preview {
    const std::string& fileName;
    Statement& statement;
    std::vector<ImportRow>& rows;
    std::vector<bool>& ticked;
    // True while rows are being inserted, so RefusesChange lets the program set any box, including
    // the empty place of a refused row.
    bool filling = false;
    PreviewLayout layout{};
    // False until RecordLayout runs, so WM_SIZE and WM_GETMINMAXINFO before then leave the layout
    // alone.
    bool laidOut = false;
    int lastColumnContent = 0;  // the last column's own width; it fills what is left
};

// The preview's window size the user left it at, for the next import of
// this run.
SIZE g_previewSize{};

// The record's fields are fixed char arrays that may fill every byte; strnlen stops at size - 1,
// so a char[9] date yields at most 8 characters even with no terminator.
std::string FieldString(const char* field, std::size_t size) { return std::string(field, strnlen(field, size - 1)); }

// An empty cell for a row matched to no register record.
std::string RecordText(const AcctRecord* record) {
    if (!record) return "";
    const std::string date = g_Date.ToDisplay(FieldString(record->date, sizeof record->date).c_str());
    return date + "  " + FieldString(record->description, sizeof record->description);
}

// LVITEMA takes a non-const pointer; the set-text message only reads it during the call.
void SetCell(HWND list, int item, int column, const std::string& text) {
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&cell));
}

// Columns start at width 0 and SizeColumns widens them once the rows are in, so no width is
// guessed here.
void AddColumns(HWND list) {
    for (int i = 0; i < kImportColumnCount; ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = kColumns[i].format;
        column.cx = 0;  // sized to the contents once the rows are in
        column.pszText = const_cast<char*>(kColumns[i].title);
        column.iSubItem = i;
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

// The item is inserted with its first column, the action, and the remaining cells are set
// afterwards as subitems of the same index.
void AddRow(HWND list, int index, const StatementTransaction& t, const ImportRow& row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    const std::string action = ActionText(row);
    item.pszText = const_cast<char*>(action.c_str());
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    SetCell(list, index, kColDate, g_Date.ToDisplay(t.date.c_str()));
    SetCell(list, index, kColNumber, t.checkNumber);
    // A row with no payee shows its memo, so the Description column is never empty when the bank
    // wrote either.
    SetCell(list, index, kColDescription, t.payee.empty() ? t.memo : t.payee);
    SetCell(list, index, kColAmount, CentsText(t.cents));
    SetCell(list, index, kColRecord, RecordText(row.record));
    // A row whose action cannot be ticked gets state image 0, which shows no box at all; the
    // others start ticked or empty as StartsTicked decides.
    const UINT box = !CanBeTicked(row.action) ? kNoBox : StartsTicked(row) ? kTickedBox : kEmptyBox;
    ListView_SetItemState(list, index, box, LVIS_STATEIMAGEMASK);
}

// The room a column title takes beside its text: the header's margins,
// which the list's own sizing to the title leaves too small.
constexpr int kTitleMargins = 24;

// Each column as wide as its widest text or its title, whichever is wider.
void SizeColumns(HWND list, Preview& preview) {
    // For example, contents autosized to 60 pixels and a title 50 pixels wide plus 24 margins give
    // 74.
    for (int i = 0; i < kImportColumnCount; ++i) {
        ListView_SetColumnWidth(list, i, LVSCW_AUTOSIZE);
        const int contents = ListView_GetColumnWidth(list, i);
        const int title = ListView_GetStringWidth(list, kColumns[i].title) + kTitleMargins;
        const int width = std::max(contents, title);
        ListView_SetColumnWidth(list, i, width);
        // The last column's width is kept, so FillLastColumn can stretch it but never shrink it
        // below its text.
        if (i == kImportColumnCount - 1) preview.lastColumnContent = width;
    }
}

// The last column takes the room the others leave, never less than its
// own width.
void FillLastColumn(HWND list, const Preview& preview) {
    // The client area leaves out the border and any scroll bar, so only room the columns can
    // actually use is shared out.
    RECT client{};
    GetClientRect(list, &client);
    int others = 0;
    for (int i = 0; i + 1 < kImportColumnCount; ++i) others += ListView_GetColumnWidth(list, i);
    // For example, a 600-pixel client and 450 pixels of other columns leave 150; a last column
    // needing 180 stays at 180, and the list scrolls sideways.
    const int left = static_cast<int>(client.right) - others;
    ListView_SetColumnWidth(list, kImportColumnCount - 1, std::max(preview.lastColumnContent, left));
}

// The list's width that shows every column whole, scroll bar and border
// included.
int ListWidthForColumns(HWND list, const Preview& preview) {
    // The last column counts at its own width, not the stretched one, so an earlier fill does not
    // inflate the result.
    int columns = preview.lastColumnContent;
    for (int i = 0; i + 1 < kImportColumnCount; ++i) columns += ListView_GetColumnWidth(list, i);
    RECT window{}, client{};
    GetWindowRect(list, &window);
    GetClientRect(list, &client);
    // The frame is the window's width minus the client's, which covers both borders.
    const int frame = (window.right - window.left) - client.right;
    // The scroll bar's width is added whether or not one shows, so the columns still fit once
    // enough rows bring one in.
    return columns + frame + GetSystemMetrics(SM_CXVSCROLL);
}

// The window rectangle is in screen coordinates; mapping both corners, as two points, puts it into
// the dialog's client coordinates, which MoveWindow expects for a child.
RECT ChildRect(HWND dialog, int id) {
    RECT rect{};
    HWND child = GetDlgItem(dialog, id);
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// This must run after PlaceDialog and before SizeWindow: SizeWindow reads smallest, and its resize
// sends WM_SIZE, which LayOut can only handle once laidOut is set.
void RecordLayout(HWND dialog, Preview& preview) {
    PreviewLayout& layout = preview.layout;
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    layout.smallest = {window.right - window.left, window.bottom - window.top};
    layout.client = {client.right, client.bottom};
    layout.list = ChildRect(dialog, kIdImportList);
    layout.ok = ChildRect(dialog, IDOK);
    layout.cancel = ChildRect(dialog, IDCANCEL);
    layout.reverse = ChildRect(dialog, kIdImportReverse);
    layout.lineRight = ChildRect(dialog, kIdImportFile).right;
    preview.laidOut = true;
}

void MoveChild(HWND dialog, int id, int x, int y, int width, int height) {
    MoveWindow(GetDlgItem(dialog, id), x, y, width, height, TRUE);
}

// WM_SIZE: the list grows with the dialog, the lines above it widen, the
// buttons keep their place against the bottom and the middle.
void LayOut(HWND dialog, Preview& preview, int width, int height) {
    // The WM_SIZE that arrives while the dialog is first placed comes before anything is recorded
    // and is ignored.
    if (!preview.laidOut) return;
    const PreviewLayout& layout = preview.layout;
    // Growth is measured against the client area as first recorded: a 600-pixel client now 800
    // wide gives grownX 200.
    const int grownX = width - layout.client.cx;
    const int grownY = height - layout.client.cy;
    for (int id : {kIdImportFile, kIdImportAccount, kIdImportPeriod, kIdImportBeforeOpening}) {
        const RECT line = ChildRect(dialog, id);
        // Each line keeps its left, top and height and only stretches its right end, so all four
        // end where the list's right edge moves to.
        MoveChild(dialog, id, line.left, line.top, layout.lineRight + grownX - line.left, line.bottom - line.top);
    }
    const RECT& list = layout.list;
    MoveChild(dialog, kIdImportList, list.left, list.top, list.right - list.left + grownX,
              list.bottom - list.top + grownY);
    // The buttons move by half the horizontal growth, so with grownX 200 they shift 100 pixels and
    // stay centred under the list.
    for (const auto& [id, rect] : {std::pair{IDOK, layout.ok}, std::pair{IDCANCEL, layout.cancel}})
        MoveChild(dialog, id, rect.left + grownX / 2, rect.top + grownY, rect.right - rect.left,
                  rect.bottom - rect.top);
    // Reverse signs keeps its place against the bottom left.
    const RECT& reverse = layout.reverse;
    MoveChild(dialog, kIdImportReverse, reverse.left, reverse.top + grownY, reverse.right - reverse.left,
              reverse.bottom - reverse.top);
    // The list has changed width, so the last column takes up the new room or gives back what it
    // no longer has.
    FillLastColumn(GetDlgItem(dialog, kIdImportList), preview);
}

// The size kept from the last import, or one wide enough for every column
// (within the screen's work area), centred where the dialog was placed.
void SizeWindow(HWND dialog, HWND list, const Preview& preview) {
    RECT window{};
    GetWindowRect(dialog, &window);
    SIZE size = {window.right - window.left, window.bottom - window.top};
    // A size the user left from an earlier preview wins, but never smaller than this template's
    // own size.
    if (g_previewSize.cx > 0) {
        size = {std::max(g_previewSize.cx, preview.layout.smallest.cx),
                std::max(g_previewSize.cy, preview.layout.smallest.cy)};
    } else {
        RECT listRect{};
        GetWindowRect(list, &listRect);
        // Otherwise the window grows by however much wider the list must be to show every column,
        // and never shrinks.
        size.cx += std::max(0, ListWidthForColumns(list, preview) - static_cast<int>(listRect.right - listRect.left));
    }
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    size.cx = std::min<LONG>(size.cx, work.right - work.left);
    size.cy = std::min<LONG>(size.cy, work.bottom - work.top);
    // The window stays centred on where it was placed; size was capped to the work area first, so
    // the clamp's upper bound never falls below its lower one. For example, a window spanning 100
    // to 700 made 900 wide gives a left of -50, which is then raised to the work area's left.
    const int left = std::clamp<LONG>((window.left + window.right - size.cx) / 2, work.left, work.right - size.cx);
    const int top = std::clamp<LONG>((window.top + window.bottom - size.cy) / 2, work.top, work.bottom - size.cy);
    SetWindowPos(dialog, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FillRows(HWND list, Preview& preview) {
    // Setting state images during insertion raises LVN_ITEMCHANGING; the flag keeps RefusesChange
    // from blocking the program's own kNoBox.
    preview.filling = true;
    ListView_DeleteAllItems(list);
    const std::vector<StatementTransaction>& transactions = preview.statement.transactions;
    // Bounded by both vectors, so a rows vector shorter than the transactions cannot be read past
    // its end.
    for (std::size_t i = 0; i < transactions.size() && i < preview.rows.size(); ++i)
        AddRow(list, static_cast<int>(i), transactions[i], preview.rows[i]);
    preview.filling = false;
}

// Reverse signs: every amount changes side, so every row is matched again
// and starts ticked as a new match would.
void ReverseAndMatchAgain(HWND dialog, Preview& preview) {
    // The list is rebuilt from the new matches, so boxes the user had changed go back to what
    // StartsTicked gives.
    ReverseSigns(preview.statement);
    preview.rows = MatchStatement(preview.statement, g_Account);
    // The period line is recomputed from the statement as changed.
    SetDlgItemTextA(dialog, kIdImportPeriod, PeriodText(preview.statement).c_str());
    HWND list = GetDlgItem(dialog, kIdImportList);
    FillRows(list, preview);
    SizeColumns(list, preview);
    FillLastColumn(list, preview);
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

void FillPreview(HWND dialog, Preview& preview) {
    // The file's name is UTF-8, as every path: shown through the wide call.
    SetDlgItemTextW(dialog, kIdImportFile, WideMessage("File: ", preview.fileName.c_str(), "").c_str());
    SetDlgItemTextA(dialog, kIdImportAccount, AccountLineText(preview.statement).c_str());
    SetDlgItemTextA(dialog, kIdImportPeriod, PeriodText(preview.statement).c_str());
    // The account header's statementDate is a fixed field; the line shows how many rows fall
    // before it.
    const std::string opening = FieldString(g_Account.header.statementDate, sizeof g_Account.header.statementDate);
    SetDlgItemTextA(dialog, kIdImportBeforeOpening,
                    BeforeOpeningText(CountBeforeOpening(preview.rows), opening.c_str()).c_str());
    HWND list = GetDlgItem(dialog, kIdImportList);
    // The check-box style supplies the state images 1 and 2 that AddRow sets, so it has to come
    // before the rows.
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    AddColumns(list);
    FillRows(list, preview);
    SizeColumns(list, preview);
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // Recorded after the columns are sized but before the window is resized, so the layout holds
    // the template's own positions.
    RecordLayout(dialog, preview);
    SizeWindow(dialog, list, preview);
    // Filled last, once SizeWindow has fixed the list's final width.
    FillLastColumn(list, preview);
}

// This runs on WM_DESTROY, so the size is kept whether the preview ended with OK or Cancel.
void KeepSize(HWND dialog) {
    RECT window{};
    if (!GetWindowRect(dialog, &window)) return;
    g_previewSize = {window.right - window.left, window.bottom - window.top};
}

// A refused row keeps its empty place: its box can be neither ticked nor
// shown.
bool RefusesChange(const Preview& preview, const NMLISTVIEW& change) {
    // Only the user's changes to existing rows are judged; while rows are being filled every
    // change passes.
    if (preview.filling || change.iItem < 0 || static_cast<std::size_t>(change.iItem) >= preview.rows.size())
        return false;
    // Selection and focus changes that leave the state image alone always pass, so refused rows
    // can still be selected.
    if (!(change.uChanged & LVIF_STATE)) return false;
    if (((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) == 0) return false;
    return !CanBeTicked(preview.rows[change.iItem].action);
}

void ReadTicks(HWND dialog, Preview& preview) {
    HWND list = GetDlgItem(dialog, kIdImportList);
    // Only state image 2 counts as ticked, so rows with no box, image 0, always read false.
    preview.ticked.assign(preview.rows.size(), false);
    for (std::size_t i = 0; i < preview.rows.size(); ++i)
        preview.ticked[i] = ListView_GetItemState(list, static_cast<int>(i), LVIS_STATEIMAGEMASK) == kTickedBox;
}

class PreviewDialog final : public Dialog {
public:
    explicit PreviewDialog(Preview& preview) : m_preview(preview) {}

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    Preview& m_preview;
};

INT_PTR PreviewDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND dialog = Window();
    INT_PTR result = FALSE;
    if (HandleCommonDialogMessage(dialog, msg, wParam, {kPlacedByProcedure, EndingButtons::Cancel}, result))
        return result;
    switch (msg) {
        case WM_INITDIALOG:
            PlaceDialog(dialog, kPreviewDialog, kDialogFontSansSerif, 0);
            SetProgramIcons(dialog, WindowDpi(dialog));
            FillPreview(dialog, m_preview);
            SetFocus(GetDlgItem(dialog, kIdImportList));
            // FALSE after SetFocus keeps the dialog manager from moving focus away from the list.
            return FALSE;
        // lParam carries the new client width in its low word and the height in its high word,
        // which is what LayOut compares with the recorded client size.
        case WM_SIZE: LayOut(dialog, m_preview, LOWORD(lParam), HIWORD(lParam)); return FALSE;
        case WM_GETMINMAXINFO:
            // Before the layout is recorded the system's own minimum stands.
            if (m_preview.laidOut)
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_preview.layout.smallest.cx,
                                                                         m_preview.layout.smallest.cy};
            return FALSE;
        case WM_DESTROY:
            KeepSize(dialog);
            DropProgramIcons(dialog);
            return FALSE;
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom != static_cast<UINT_PTR>(kIdImportList) || header->code != LVN_ITEMCHANGING)
                return FALSE;
            // For LVN_ITEMCHANGING the answer goes through DWLP_MSGRESULT: TRUE there vetoes the
            // change, and returning TRUE says the message was handled.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT,
                              RefusesChange(m_preview, *reinterpret_cast<const NMLISTVIEW*>(lParam)) ? TRUE : FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            // Each click reverses the statement as it now stands, so a second click reverses it
            // again.
            if (LOWORD(wParam) == kIdImportReverse && HIWORD(wParam) == BN_CLICKED) {
                ReverseAndMatchAgain(dialog, m_preview);
                return TRUE;
            }
            if (LOWORD(wParam) != IDOK) return FALSE;
            // The boxes are read while the list still exists, and ticked is written only on OK.
            ReadTicks(dialog, m_preview);
            EndDialog(dialog, IDOK);
            return TRUE;
    }
    return FALSE;
}

class ChoiceDialog final : public Dialog {
public:
    // The list box is filled in the order of statements, so a list index is also an index into the
    // vector.
    explicit ChoiceDialog(const std::vector<Statement>& statements) : m_statements(statements) {}

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const std::vector<Statement>& m_statements;
};

INT_PTR ChoiceDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    HWND dialog = Window();
    INT_PTR result = FALSE;
    if (HandleCommonDialogMessage(dialog, msg, wParam, {kPlacedByProcedure, EndingButtons::Cancel}, result))
        return result;
    HWND list = GetDlgItem(dialog, kIdImportChoiceList);
    if (msg == WM_INITDIALOG) {
        PlaceDialog(dialog, kChoiceDialog, kDialogFontSansSerif, 0);
        for (const Statement& s : m_statements)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StatementAccountText(s).c_str()));
        // The first entry starts selected, so OK always has a choice.
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        return FALSE;
    }
    if (msg != WM_COMMAND) return FALSE;
    const bool chosen =
        LOWORD(wParam) == IDOK || (LOWORD(wParam) == kIdImportChoiceList && HIWORD(wParam) == LBN_DBLCLK);
    if (!chosen) return FALSE;
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // With no selection the dialog ends as if cancelled; otherwise the result is kFirstChoice plus
    // the index, kept clear of IDOK and IDCANCEL.
    EndDialog(dialog, index == LB_ERR ? IDCANCEL : kFirstChoice + index);
    return TRUE;
}

// The preview's template names WC_LISTVIEWA, so the list-view class must be registered before the
// dialog is created.
void InitListViews() { InitCommonControlClasses(ICC_LISTVIEW_CLASSES); }

}  // namespace

int ChooseStatement(HWND owner, const std::vector<Statement>& statements) {
    ChoiceDialog dialog(statements);
    const INT_PTR result = ShowModalDialog(owner, kChoiceDialog, dialog);
    // IDOK, IDCANCEL and any other result below kFirstChoice become -1; a result of 102 gives
    // statement 2.
    return result >= kFirstChoice ? static_cast<int>(result - kFirstChoice) : -1;
}

bool PreviewImport(HWND owner, const std::string& fileName, Statement& statement, std::vector<ImportRow>& rows,
                   std::vector<bool>& ticked) {
    // Called on every preview, before the template that needs the class is shown.
    InitListViews();
    Preview preview{fileName, statement, rows, ticked};
    PreviewDialog dialog(preview);
    // The statement may come back with its signs reversed and rows rematched even when this
    // returns false.
    return ShowModalDialog(owner, kPreviewDialog, dialog) == IDOK;
}
