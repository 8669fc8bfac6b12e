// The Reports window: its template, control ids and procedure side by side.
// Its controls are placed by the procedure, in proportion to the window's
// DPI, whenever the window is sized.
#include "features/reports_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/path_size.h"
#include "base/scoped_win.h"
#include "base/wide_path_win.h"
#include "features/report_chart_win.h"
#include "features/report_print_win.h"
#include "features/reports.h"
#include "features/reports_ids.h"
#include "model/account.h"
#include "base/dpi_win.h"
#include "ui/common_dialogs_win.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"
#include "ui/dialog_table.h"
#include "ui/message_box.h"
#include "ui/program_icon.h"
#include "values/date.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

using namespace dlgstyle;

// Window and control styles under short names, combined with the dlgstyle ones in the template
// below.
constexpr std::uint32_t kThickFrame = WS_THICKFRAME;
constexpr std::uint32_t kMaximizeBox = WS_MAXIMIZEBOX;
constexpr std::uint32_t kClipChildren = WS_CLIPCHILDREN;
// WS_VSCROLL lets an opened list scroll when it holds more items than its height shows.
constexpr std::uint32_t kDropDownList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr std::uint32_t kDateEdit = ES_AUTOHSCROLL | kBorder;
// An owner-drawn static sends WM_DRAWITEM to the window, which draws the chart there.
constexpr std::uint32_t kOwnerDrawn = SS_OWNERDRAW;
// A report-view list with a single selection that stays shown when focus leaves the list.
constexpr std::uint32_t kTable = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | kBorder;

// Every control is made visible, and its id is narrowed to the 16 bits the template holds.
constexpr ControlDescription Control(std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height,
                                     int id, std::uint32_t style, const char* windowClass, const char* text) {
    return {x, y, width, height, static_cast<std::uint16_t>(id), style | kVisible, windowClass, text};
}

// The order is the tab order. Positions here are only the first guess:
// Layout places every control.
constexpr ControlDescription kControls[] = {
    Control(5, 7, 25, 9, kIdReportKindLabel, kStaticLeft, "STATIC", "R&eport:"),
    Control(30, 5, 95, 80, kIdReportKind, kDropDownList | kTabStop, "COMBOBOX", ""),
    Control(130, 7, 22, 9, kIdReportRangeLabel, kStaticLeft, "STATIC", "Ra&nge:"),
    Control(152, 5, 60, 80, kIdReportRange, kDropDownList | kTabStop, "COMBOBOX", ""),
    Control(217, 7, 18, 9, kIdReportFromLabel, kStaticLeft, "STATIC", "&From:"),
    Control(235, 5, 35, 12, kIdReportFrom, kDateEdit | kTabStop, "EDIT", ""),
    Control(275, 7, 11, 9, kIdReportToLabel, kStaticLeft, "STATIC", "&To:"),
    Control(286, 5, 35, 12, kIdReportTo, kDateEdit | kTabStop, "EDIT", ""),
    Control(326, 6, 60, 11, kIdReportCleared, kAutoCheckBox | kTabStop, "BUTTON", "Cleared (&R) only"),
    Control(5, 20, 400, 9, kIdReportStatus, kStaticLeft, "STATIC", ""),
    Control(5, 30, 430, 150, kIdReportChart, kOwnerDrawn, "STATIC", ""),
    Control(5, 185, 430, 100, kIdReportTable, kTable | kTabStop, WC_LISTVIEWA, ""),
    Control(200, 292, 45, 13, kIdReportCopy, kPushButton | kTabStop, "BUTTON", "&Copy"),
    Control(250, 292, 55, 13, kIdReportSavePicture, kPushButton | kTabStop, "BUTTON", "Save &Picture..."),
    Control(310, 292, 45, 13, kIdReportPrint, kPushButton | kTabStop, "BUTTON", "&Print..."),
    Control(390, 292, 45, 13, kIdCancel, kPushButton | kTabStop, "BUTTON", "Close"),
};
// A thick frame and a maximize box make the window sizable. Clipping children keeps the window's
// own painting off the chart and the table. The 440 by 310 size is replaced by SizeAndPlace.
constexpr DialogDescription kReportsDialog = {kPopup | kCaption | kSysMenu | kThickFrame | kMaximizeBox | kClipChildren,
                                              0,
                                              0,
                                              440,
                                              310,
                                              "",
                                              "",
                                              "Reports",
                                              0,
                                              "",
                                              kControls};

// The window's size at 96 DPI when it opens, and the least it may be sized to.
constexpr int kOpenWidth = 900;
constexpr int kOpenHeight = 660;
// The least size is scaled to the window's current DPI in WM_GETMINMAXINFO.
constexpr int kLeastWidth = 780;
constexpr int kLeastHeight = 460;

constexpr char kSavePictureTitle[] = "Save Picture";
constexpr char kCopyFailedText[] = "Ledgerpad could not put the table on the clipboard.";

// Everything the procedure shares. The query decides the report, and the table and texts are made
// from that report; Recompute keeps the three in step. The dpi is the last one the window was
// placed for.
struct ReportsState {
    std::string accountName;
    ReportQuery query;
    Report report;
    ReportTable table;
    ChartTexts texts;
    unsigned dpi = 96;
    // SetDlgItemTextA on an edit sends EN_CHANGE at once, so ShowRange sets this to keep its own
    // texts from being read back as typed dates.
    bool filling = false;  // texts set by the window itself, not typed
};

unsigned ReportsDpi(HWND window) { return static_cast<unsigned>(WindowDpi(window)); }

// Pixels at 96 DPI scaled to the window's DPI; at 144 DPI, for example, 900 becomes 1350.
int Scaled(int pixels, unsigned dpi) { return ScaleForDpi(pixels, static_cast<int>(dpi)); }

// The date object writes today as stored YYYYMMDD text, which becomes a comparable day number.
DayNumber Today() {
    char today[kDateTextSize];
    g_Date.Today(today);
    return DayOfStoredText(today);
}

// A day goes through its stored text to be shown in the user's date format.
std::string DateText(DayNumber day) { return g_Date.ToDisplay(StoredText(day).c_str()); }

// ---- Placing the controls ----------------------------------------------------

void Place(HWND dialog, int id, int x, int y, int width, int height) {
    // Sizes worked out by subtraction can drop to zero or below in a tiny window; they are kept at
    // least 1 pixel. TRUE repaints the moved control.
    MoveWindow(GetDlgItem(dialog, id), x, y, std::max(width, 1), std::max(height, 1), TRUE);
}

// Places every control from the client rectangle and 96-DPI sizes scaled by dpi. It runs on
// opening, on every WM_SIZE and after a DPI change.
void Layout(HWND dialog, unsigned dpi) {
    RECT client{};
    GetClientRect(dialog, &client);
    auto S = [dpi](int pixels) {
        return Scaled(pixels, dpi);
    };
    // At 96 DPI: a 10-pixel margin, 24-pixel rows, 8-pixel gaps, and labels 4 pixels lower than
    // their controls so the texts line up.
    const int margin = S(10), rowHeight = S(24), gap = S(8), labelTop = S(4);
    // The top row, left to right: each label beside its control.
    struct Slot {
        int id;
        int width;
        bool label;
    };
    const Slot row[] = {
        {kIdReportKindLabel, 46, true}, {kIdReportKind, 190, false},    {kIdReportRangeLabel, 44, true},
        {kIdReportRange, 120, false},   {kIdReportFromLabel, 38, true}, {kIdReportFrom, 76, false},
        {kIdReportToLabel, 22, true},   {kIdReportTo, 76, false},       {kIdReportCleared, 130, false},
    };
    // At 96 DPI the status line starts at 10 + 24 + 4 = 38.
    const int statusTop = margin + rowHeight + S(4);
    // statusRight is pulled left when the check box moves down onto the status line, so the two do
    // not overlap.
    int x = margin, statusRight = client.right - margin;
    for (const Slot& slot : row) {
        const bool combo = slot.id == kIdReportKind || slot.id == kIdReportRange;
        // A drop-down list's height holds its opened list.
        const int height = combo ? S(200) : slot.label ? rowHeight - labelTop : rowHeight;
        // Labels sit labelTop lower and are that much shorter, so their text lines up with the
        // text of the control beside them.
        int top = margin + (slot.label ? labelTop : 0);
        // A window too narrow for the whole row keeps the check box in view
        // at the right of the line below.
        if (slot.id == kIdReportCleared && x + S(slot.width) > client.right - margin) {
            x = statusRight = client.right - margin - S(slot.width);
            top = statusTop - S(3);
        }
        Place(dialog, slot.id, x, top, S(slot.width), height);
        // A label is followed by 2 pixels, so it stays close to its control; any other slot is
        // followed by a full gap.
        x += S(slot.width) + (slot.label ? S(2) : gap);
    }
    Place(dialog, kIdReportStatus, margin, statusTop, statusRight - gap - margin, S(18));

    const int buttonHeight = S(26), buttonTop = client.bottom - margin - buttonHeight;
    // The body lies between the status line and the buttons. It keeps at least 40 scaled pixels,
    // so the chart and table heights stay positive in a short window.
    const int bodyTop = statusTop + S(22), bodyHeight = std::max(buttonTop - gap - bodyTop, S(40));
    // The chart takes three fifths and the table the rest less a gap: a 400-pixel body gives a
    // 240-pixel chart and a 152-pixel table at 96 DPI.
    const int chartHeight = bodyHeight * 3 / 5;
    Place(dialog, kIdReportChart, margin, bodyTop, client.right - 2 * margin, chartHeight);
    Place(dialog, kIdReportTable, margin, bodyTop + chartHeight + gap, client.right - 2 * margin,
          bodyHeight - chartHeight - gap);

    const std::pair<int, int> buttons[] = {
        {kIdReportCopy, 90}, {kIdReportSavePicture, 120}, {kIdReportPrint, 90}, {kIdCancel, 90}};
    int left = margin;
    // Copy, Save Picture and Print run left to right from the margin.
    for (const auto& [id, width] : buttons) {
        // Close stands apart at the right.
        if (id == kIdCancel) left = client.right - margin - S(width);
        Place(dialog, id, left, buttonTop, S(width), buttonHeight);
        left += S(width) + gap;
    }
    // The chart is drawn for its size, so it is redrawn after every layout. The background is not
    // erased first, because the drawing or the white fill covers the whole area.
    InvalidateRect(GetDlgItem(dialog, kIdReportChart), nullptr, FALSE);
}

// Opens at a size that shows everything, within the screen's work area,
// centred on the main window.
void SizeAndPlace(HWND dialog, ReportsState& state) {
    // The DPI is stored before anything is scaled, because Layout and the chart both use it.
    state.dpi = ReportsDpi(dialog);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // The opening size is capped at the monitor's work area, so a small or high-DPI screen still
    // shows the whole window.
    const int width = std::min(Scaled(kOpenWidth, state.dpi), static_cast<int>(work.right - work.left));
    const int height = std::min(Scaled(kOpenHeight, state.dpi), static_cast<int>(work.bottom - work.top));
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceDialog(dialog, kReportsDialog, kDialogFontSansSerif, 0);
    // Layout runs after the window has its final size, because it works from the client rectangle.
    Layout(dialog, state.dpi);
}

// ---- The table ------------------------------------------------------------------

void FillTable(HWND dialog, const ReportTable& table) {
    // Columns differ by report kind, so every row and column is removed and rebuilt. Redrawing is
    // off meanwhile, so the list is not repainted once per row.
    HWND list = GetDlgItem(dialog, kIdReportTable);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    // ListView_DeleteColumn fails once no column is left, which ends the loop.
    while (ListView_DeleteColumn(list, 0)) {
    }
    for (std::size_t i = 0; i < table.headers.size(); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM | LVCF_WIDTH;
        // aligns is read with the same index as headers, one alignment per column.
        column.fmt = table.aligns[i] == CellAlign::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
        // A first width only; the loop below sets the real one.
        column.cx = 100;
        column.pszText = const_cast<char*>(table.headers[i].c_str());
        column.iSubItem = static_cast<int>(i);
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    // Reserves room for all rows before they are added one by one.
    ListView_SetItemCount(list, static_cast<int>(table.rows.size()));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        item.pszText = const_cast<char*>(row[0].c_str());
        // The item holds the first cell. The other cells are set on row r as subitems c, which
        // match the columns made above.
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (std::size_t c = 1; c < row.size(); ++c) {
            LVITEMA cell{};
            cell.iSubItem = static_cast<int>(c);
            cell.pszText = const_cast<char*>(row[c].c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&cell));
        }
    }
    // Each column as wide as its widest cell or its header, whichever is
    // wider (the last one is not stretched to the list's edge).
    for (std::size_t i = 0; i < table.headers.size(); ++i) {
        const int column = static_cast<int>(i);
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE);
        // LVSCW_AUTOSIZE sizes to the cells only, so the header text is measured too, with eight
        // edge widths added as padding.
        const int header = ListView_GetStringWidth(list, table.headers[i].c_str()) + GetSystemMetrics(SM_CXEDGE) * 8;
        ListView_SetColumnWidth(list, column, std::max(ListView_GetColumnWidth(list, column), header));
    }
    // The first row gets the focus, so arrow keys start there when the list is tabbed into.
    if (!table.rows.empty()) ListView_SetItemState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// ---- The report ---------------------------------------------------------------------

std::string CountText(std::size_t count) {
    // "1 record" alone takes the singular.
    return count == 1 ? "1 record in the range." : std::to_string(count) + " records in the range.";
}

// Called after every change to the query. The report comes first, and the table, texts and status
// count are made from it. The chart is then repainted with them.
void Recompute(HWND dialog, ReportsState& state) {
    state.report = ComputeReport(g_Account.Head(), state.query);
    state.table = MakeReportTable(state.report, g_Date);
    state.texts = {ReportHeading(state.query, g_Date), NothingToShowText(state.report, g_Date)};
    SetDlgItemTextA(dialog, kIdReportStatus, CountText(state.report.recordCount).c_str());
    // The chart's own text is what a screen reader says of it.
    const std::string& said = state.texts.nothingToShow.empty() ? state.texts.heading : state.texts.nothingToShow;
    SetDlgItemTextA(dialog, kIdReportChart, said.c_str());
    FillTable(dialog, state.table);
    InvalidateRect(GetDlgItem(dialog, kIdReportChart), nullptr, FALSE);
}

void ShowRange(HWND dialog, ReportsState& state) {
    // Guards against the EN_CHANGE each SetDlgItemTextA below sends, which would otherwise reach
    // DatesTyped.
    state.filling = true;
    SetDlgItemTextA(dialog, kIdReportFrom, DateText(state.query.range.from).c_str());
    SetDlgItemTextA(dialog, kIdReportTo, DateText(state.query.range.to).c_str());
    state.filling = false;
}

void ChooseRange(HWND dialog, ReportsState& state, RangeChoice choice) {
    // The drop-down is set here too, so the range chosen when the window opens shows in it.
    SendDlgItemMessageA(dialog, kIdReportRange, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
    // The range is worked out from today each time, so a window left open past midnight still gets
    // a current "This year".
    state.query.range = RangeFor(choice, Today(), g_Account.Head());
    ShowRange(dialog, state);
    Recompute(dialog, state);
}

// A typed date, 0 when it cannot be read in the user's format.
DayNumber ReadDate(HWND dialog, int id) {
    // The buffer holds more than a date, so an overlong text is seen and rejected rather than cut
    // to something that parses.
    char text[kDisplayDateSize + 8] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    // A text that does not parse gives 0. A parsed one is read back from the date object in stored
    // form.
    if (std::strlen(text) >= kDisplayDateSize || !g_Date.Parse(text)) return 0;
    return DayOfStoredText(g_Date.GetText());
}

// The typed dates take effect as soon as both can be read and are in order;
// until then the line above the chart says what is wrong.
void DatesTyped(HWND dialog, ReportsState& state) {
    // Changes made by ShowRange are the window's own and are not typed dates.
    if (state.filling) return;
    char format[kDateFormatNameSize];
    g_Date.FormatName(format);
    const DayNumber from = ReadDate(dialog, kIdReportFrom), to = ReadDate(dialog, kIdReportTo);
    std::string problem;
    // Only the first problem is shown. It replaces the record count on the status line, and the
    // report on screen stays as it was.
    if (from == 0) problem = std::string("Type the \"From\" date as ") + format + ".";
    else if (to == 0) problem = std::string("Type the \"To\" date as ") + format + ".";
    else if (from > to) problem = "The \"From\" date cannot be a date that occurs later than the \"To\" date.";
    if (!problem.empty()) {
        SetDlgItemTextA(dialog, kIdReportStatus, problem.c_str());
        return;
    }
    // -1 clears the drop-down, since a typed range matches no preset.
    SendDlgItemMessageA(dialog, kIdReportRange, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Both dates are included in the range.
    state.query.range = {from, to};
    Recompute(dialog, state);
}

// ---- Copy, Save Picture -------------------------------------------------------------------

bool PutOnClipboard(HWND owner, const std::string& text) {
    // EmptyClipboard after opening makes this window the clipboard's owner; the old contents go
    // even if the copy fails later.
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    bool placed = false;
    // One byte more than the text, for the terminating zero CF_TEXT needs.
    if (ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)); block) {
        bool filled = false;
        if (const ScopedGlobalLock bytes(block.Get()); bytes.Get()) {
            std::memcpy(bytes.Get(), text.c_str(), text.size() + 1);
            filled = true;
        }
        placed = filled && SetClipboardData(CF_TEXT, block.Get()) != nullptr;
        // The clipboard owns the block once it took it.
        if (placed) block.Release();
    }
    // Once the clipboard is open it is closed on every path, placed or not.
    CloseClipboard();
    return placed;
}

// The one place that asks where the picture goes; the path is wide from
// here on, so only this function changes when the file dialogs do.
bool AskPictureFile(HWND owner, const char* suggested, std::wstring& path) {
    char file[kPathSize] = {};
    // The suggested name is the report's title with .png added; snprintf cuts it short at
    // kPathSize.
    std::snprintf(file, sizeof file, "%s.png", suggested);
    // The filter is pairs of zero-terminated texts. The flags ask before overwriting, need an
    // existing folder, hide the read-only box and leave the current folder as it was.
    const FileDialogTexts texts{"PNG picture (*.png)\0*.png\0", kSavePictureTitle, "png", nullptr,
                                OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR};
    if (!AskSaveFilePath(owner, texts, file, sizeof file)) return false;
    // An empty result means the path could not be made wide, and nothing is saved.
    path = WidePath(file);
    return !path.empty();
}

void SavePicture(HWND dialog, ReportsState& state) {
    std::wstring path;
    if (!AskPictureFile(dialog, kReportTitles[static_cast<int>(state.query.kind)], path)) return;
    RECT chart{};
    // The picture gets the chart's pixel size and the window's DPI, so the file looks like the
    // chart on screen.
    GetClientRect(GetDlgItem(dialog, kIdReportChart), &chart);
    if (!SaveReportChartPng(path, chart.right, chart.bottom, state.dpi, state.report, state.texts)) {
        // A failure is logged and also told to the user; a cancelled file dialog returned earlier
        // without either.
        WriteLog("ReportsWindow::SavePicture: the PNG could not be written");
        ShowMessage(dialog, "Ledgerpad could not save the picture.", kSavePictureTitle, MB_OK | MB_ICONINFORMATION);
    }
}

// ---- The procedure ----------------------------------------------------------------------------

void FillChoices(HWND dialog) {
    // Items are added in enum order, so a list index equals the ReportKind or RangeChoice value
    // that OnCommand casts it to. Selecting 0 matches the query's default Balance.
    for (const char* title : kReportTitles)
        SendDlgItemMessageA(dialog, kIdReportKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    SendDlgItemMessageA(dialog, kIdReportKind, CB_SETCURSEL, 0, 0);
    for (const char* choice : kRangeChoiceTexts)
        SendDlgItemMessageA(dialog, kIdReportRange, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
    // Typing is limited to one less than kDisplayDateSize, which leaves room for the terminating
    // zero.
    for (int id : {kIdReportFrom, kIdReportTo}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kDisplayDateSize - 1, 0);
    ListView_SetExtendedListViewStyle(GetDlgItem(dialog, kIdReportTable), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

// This year when it holds records, else everything: the window never opens
// on an empty chart while the account has records.
RangeChoice OpeningRange() {
    // "This year" does not use the first record, so none is passed. The year's records are counted
    // by a Money in and out report.
    const ReportRange year = RangeFor(RangeChoice::ThisYear, Today(), nullptr);
    return ComputeReport(g_Account.Head(), {ReportKind::InOut, year, false}).recordCount > 0 ? RangeChoice::ThisYear
                                                                                             : RangeChoice::All;
}

// The order matters: choices are filled before ChooseRange selects one, and SizeAndPlace stores
// the DPI that the chart and table use.
void Initialize(HWND dialog, ReportsState& state) {
    SetWindowTextA(dialog, (kReportsTitlePrefix + state.accountName).c_str());
    FillChoices(dialog);
    SizeAndPlace(dialog, state);
    ChooseRange(dialog, state, OpeningRange());
    // WM_INITDIALOG returns FALSE, so this focus is kept.
    SetFocus(GetDlgItem(dialog, kIdReportKind));
}

// Returns true when the command was handled here.
bool OnCommand(HWND dialog, ReportsState& state, int id, int code) {
    switch (id) {
        case kIdReportKind:
            if (code != CBN_SELCHANGE) return false;
            // CB_ERR (-1) and any index past the list are clamped into the valid kinds.
            state.query.kind = static_cast<ReportKind>(std::clamp(
                static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)), 0, kReportKindCount - 1));
            Recompute(dialog, state);
            return true;
        case kIdReportRange: {
            if (code != CBN_SELCHANGE) return false;
            const LRESULT choice = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
            // A cleared selection (-1) does not change the range.
            if (choice >= 0 && choice < kRangeChoiceCount) ChooseRange(dialog, state, static_cast<RangeChoice>(choice));
            return true;
        }
        case kIdReportFrom:
        case kIdReportTo:
            // EN_CHANGE comes with each keystroke, so the report follows the dates as they are
            // typed, once they are valid.
            if (code != EN_CHANGE) return false;
            DatesTyped(dialog, state);
            return true;
        case kIdReportCleared:
            // An auto check box has already toggled itself when this notification arrives.
            state.query.clearedOnly = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
            Recompute(dialog, state);
            return true;
        case kIdReportCopy:
            if (!PutOnClipboard(dialog, TableText(state.table)))
                ShowMessage(dialog, kCopyFailedText, "Copy", MB_OK | MB_ICONINFORMATION);
            return true;
        case kIdReportSavePicture: SavePicture(dialog, state); return true;
        case kIdReportPrint:
            PrintReport(dialog, state.accountName, state.report, state.table, state.texts);
            return true;
        case IDOK: return true;  // Enter in a date field: the dates already took effect
    }
    return false;
}

// Holds a reference to the state, which RunReportsCommand keeps alive while the modal window runs.
class ReportsDialog final : public Dialog {
public:
    explicit ReportsDialog(ReportsState& state) : m_state(state) {}

private:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    ReportsState& m_state;
};

INT_PTR ReportsDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND dialog = Window();
    INT_PTR result = FALSE;
    // Messages this common handler takes care of end here with the result it set.
    if (HandleCommonDialogMessage(dialog, msg, wParam, {kPlacedByProcedure, EndingButtons::Cancel}, result))
        return result;
    switch (msg) {
        case WM_INITDIALOG:
            Initialize(dialog, m_state);
            SetProgramIcons(dialog, m_state.dpi);
            // FALSE keeps the focus Initialize gave the report drop-down.
            return FALSE;
        // Releases the icons set for the window's DPI.
        case WM_DESTROY: DropProgramIcons(dialog); return FALSE;
        // Layout uses the stored DPI; a DPI change updates it before it lays out again.
        case WM_SIZE: Layout(dialog, m_state.dpi); return TRUE;
        case WM_GETMINMAXINFO: {
            // The DPI is read from the window because this message can arrive before Initialize
            // has stored it.
            const unsigned dpi = ReportsDpi(dialog);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize = {Scaled(kLeastWidth, dpi), Scaled(kLeastHeight, dpi)};
            return TRUE;
        }
        case WM_DPICHANGED: {
            // The high word of wParam holds the new DPI.
            m_state.dpi = HIWORD(wParam);
            SetProgramIcons(dialog, m_state.dpi);
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            // The window moves to the rectangle the system suggests for the new DPI.
            SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            Layout(dialog, m_state.dpi);
            // Every control moved: none may keep a picture of the old places.
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The chart is the only owner-drawn control.
            if (item->CtlID != static_cast<UINT>(kIdReportChart)) return FALSE;
            const ReportsState& state = m_state;
            if (!DrawReportChart(item->hDC, item->rcItem, state.dpi, state.report, state.texts))
                FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            return TRUE;
        }
        case WM_COMMAND: return OnCommand(dialog, m_state, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    }
    return FALSE;
}

}  // namespace

void RunReportsCommand(HWND hwnd, int) {
    // Without an open account there is nothing to report.
    if (!g_Account.isOpen) return;
    // The list-view class is registered before the template creates the table.
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    ReportsState state;
    const char* name = g_Account.header.name;
    // The name may fill its whole array without a terminating zero, so its length is bounded by
    // the array.
    state.accountName.assign(name, strnlen(name, sizeof g_Account.header.name));
    ReportsDialog dialog(state);
    // Modal: returns when the window closes, so state outlives it.
    ShowModalDialog(hwnd, kReportsDialog, dialog);
}
