/*
 * Prints the open account's register on a printer the user picks. Printer::Print asks for a date
 * range, checks it holds records, opens the print dialog, builds fonts scaled to the printer and
 * the page layout, then disables the owner, shows a modeless progress dialog and runs the job
 * through DcTarget, which draws each cell on the device context. While a job runs, s_Active points
 * at the printing Printer so the static AbortProc and the progress dialog can reach its m_Aborted
 * flag and progress window. A failed job is reported with the system error of the first failing
 * call.
 */
#include "features/printer_win.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "features/date_range.h"
#include "features/feature_commands.h"
#include "features/print_device_win.h"
#include "features/print_job.h"
#include "features/print_layout.h"
#include "features/range_dialog_win.h"
#include "model/account.h"
#include "storage/last_error.h"
#include "base/log.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_runner.h"
#include "ui/common_dialogs_win.h"
#include "ui/message_box.h"
#include "values/date.h"

Printer* Printer::s_Active = nullptr;

namespace {

// GetWindowTextA cuts a longer window title to fit this buffer.
constexpr int kDocumentNameSize = 40;

// Left, and any other value, draws left-aligned.
UINT AlignFormat(PrintAlign align) {
    switch (align) {
        case PrintAlign::Center: return DT_CENTER;
        case PrintAlign::Right: return DT_RIGHT;
        default: return DT_LEFT;
    }
}

// The printer's device context as a print job's target. The first failure's
// system error is kept for the message that tells the user.
class DcTarget : public PrintTarget {
public:
    DcTarget(HDC dc, HFONT body, HFONT title, const char* documentName, const int& aborted, ABORTPROC pump)
        : m_Dc(dc), m_Body(body), m_Title(title), m_DocumentName(documentName), m_Aborted(aborted), m_Pump(pump) {}

    bool StartDocument() override {
        DOCINFOA doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = m_DocumentName;
        // StartDocA returns a positive job identifier on success.
        if (::StartDocA(m_Dc, &doc) > 0) return true;
        // A printer that asks for a file name reports its Cancel this way.
        m_DeclinedByUser = GetLastError() == ERROR_CANCELLED;
        return Failed("StartDoc");
    }

    bool StartPage() override {
        if (::StartPage(m_Dc) <= 0) return Failed("StartPage");
        // Some drivers reset the device context at every page.
        SelectObject(m_Dc, m_Body);
        return true;
    }

    bool DrawCell(const PrintCell& cell) override {
        // The font is chosen for every cell because title and body cells are drawn in turn on the
        // same context.
        SelectObject(m_Dc, cell.font == PrintFont::Title ? m_Title : m_Body);
        if (cell.framed) {
            RECT frame{cell.frame.left, cell.frame.top, cell.frame.right, cell.frame.bottom};
            // A one-unit black border drawn with the stock brush, which is not deleted.
            FrameRect(m_Dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        // An empty cell has nothing to draw; it is not a failure.
        if (cell.text.empty()) return true;
        RECT box{cell.textRect.left, cell.textRect.top, cell.textRect.right, cell.textRect.bottom};
        const UINT format = DT_SINGLELINE | DT_VCENTER | AlignFormat(cell.align);
        // DrawTextA returns the text height, and 0 only when it failed.
        return DrawTextA(m_Dc, cell.text.c_str(), -1, &box, format) != 0 || Failed("DrawText");
    }

    bool EndPage() override { return ::EndPage(m_Dc) > 0 || Failed("EndPage"); }
    bool EndDoc() override { return ::EndDoc(m_Dc) > 0 || Failed("EndDoc"); }
    void AbortDoc() override { ::AbortDoc(m_Dc); }

    // Cancel is answered at every page even where the spooler calls the
    // abort procedure seldom.
    void Pump() override { m_Pump(m_Dc, 0); }
    // m_Aborted is a reference to the Printer's flag, so a Cancel pressed during the job is seen
    // at once.
    bool Cancelled() const override { return m_Aborted != 0 || m_DeclinedByUser; }

    unsigned long Error() const { return m_Error; }

private:
    bool Failed(const char* call) {
        const DWORD error = GetLastError();
        WriteLog("Printer::Print: %s failed, error %lu", call, error);
        // Only the first error is kept for the user; later failures are only logged.
        if (m_Error == 0) m_Error = error;
        return false;
    }

    HDC m_Dc;
    HFONT m_Body;
    HFONT m_Title;
    const char* m_DocumentName;
    const int& m_Aborted;  // set by the progress dialog's Cancel
    ABORTPROC m_Pump;
    bool m_DeclinedByUser = false;
    DWORD m_Error = 0;
};

std::string AccountName() {
    const char* name = g_Account.header.name;
    // The header name is a fixed-size field that may fill it with no terminator.
    return std::string(name, strnlen(name, sizeof g_Account.header.name));
}

std::string TodayShown() {
    char today[kDateTextSize];
    g_Date.Today(today);
    return g_Date.ToDisplay(today);
}

// Returns false so Print can return the message as its result.
bool Tell(HWND owner, const char* text) {
    ShowMessage(owner, text, kPrintRangeTitle, MB_OK | MB_ICONINFORMATION);
    return false;
}

}  // namespace

// Pumps pending messages so the progress dialog stays responsive; GDI calls it while spooling and
// DcTarget::Pump calls it at each page. It returns FALSE once the user cancelled, which tells GDI
// to end the job, and TRUE when no job is active.
BOOL CALLBACK Printer::AbortProc(HDC, int) {
    Printer* printer = s_Active;
    if (!printer) return TRUE;
    MSG msg;
    while (!printer->m_Aborted && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Dialog keys such as Enter and Esc go to the progress dialog rather than being
        // translated.
        if (printer->m_Progress && IsDialogMessageA(printer->m_Progress, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return printer->m_Aborted ? FALSE : TRUE;
}

INT_PTR Printer::ProgressDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM) {
    HWND dialog = Window();
    INT_PTR result = FALSE;
    if (HandleCommonDialogMessage(dialog, msg, wParam, {kDlgPrinting, EndingButtons::None}, result)) return result;
    switch (msg) {
        case WM_INITDIALOG: SetDlgItemTextA(dialog, kIdPrintingName, AccountName().c_str()); return TRUE;
        // Any command from the progress dialog counts as Cancel.
        case WM_COMMAND:
            if (s_Active) {
                s_Active->m_Aborted = 1;
                // Clearing m_Progress stops AbortProc routing to the dialog and keeps Print from
                // destroying it again.
                s_Active->m_Progress = nullptr;
            }
            // The owner is enabled before the dialog is destroyed so Windows can give activation
            // back to it.
            EnableWindow(GetParent(dialog), TRUE);
            DestroyWindow(dialog);
            return TRUE;
    }
    return FALSE;
}

bool Printer::Print(HWND owner, const RecordNode* first, int view) {
    if (RunRangeDialog(owner, g_DateRange, kPrintRangeTitle) != kIdOk) return false;
    switch (g_DateRange.HasRecords(first, view)) {
        // The user is told and false returned when the range selects nothing, with no printer
        // dialog shown.
        case RangeRecords::NothingInRange: return Tell(owner, kPrintNoDataInRangeText);
        case RangeRecords::OnlyReconciled: return Tell(owner, kPrintNoDataText);
        case RangeRecords::Some: break;
    }

    ChosenPrinter printer;
    // A cancelled print dialog ends quietly with false.
    if (!printer.Choose(owner)) return false;
    HDC dc = printer.dc();

    // With scale 7 the fonts are 84 and 140 device units high.
    const int scale = PrintScale(GetDeviceCaps(dc, HORZRES));
    const ScopedFont body = PrinterFont(kPrintBodyFontHeight * scale, FW_NORMAL);
    const ScopedFont title = PrinterFont(kPrintTitleFontHeight * scale, kPrintTitleFontWeight);
    // The device context's own font goes back before ours are deleted.
    const KeepSelected keep(dc, OBJ_FONT);
    SelectObject(dc, body.Get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The body font's metrics give the line height that sets the row height.
    const PrintPage page = ComputePrintPage(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES),
                                            metrics.tmHeight + metrics.tmExternalLeading);

    // Disabling the owner makes the modeless progress dialog act as modal while the job runs.
    EnableWindow(owner, FALSE);
    // The flag is reset for each job because one Printer serves every print command.
    m_Aborted = 0;
    s_Active = this;
    // The abort procedure is set before RunPrintJob starts the document.
    SetAbortProc(dc, AbortProc);
    m_Progress = CreateModelessDialog(owner, kDlgPrinting, m_ProgressDialog);

    char documentName[kDocumentNameSize] = {};
    // The job is named after the owner window's title.
    GetWindowTextA(owner, documentName, sizeof documentName);
    DcTarget target(dc, body.Get(), title.Get(), documentName, m_Aborted, AbortProc);
    const PrintContent content{AccountName(), TodayShown(), first, view, &g_DateRange};
    const PrintOutcome outcome = RunPrintJob(page, content, target);

    // The main window is given back on every path, before any message.
    if (m_Progress) DestroyWindow(m_Progress);
    m_Progress = nullptr;
    EnableWindow(owner, TRUE);
    s_Active = nullptr;
    if (IsPrintFailure(outcome)) {
        const std::string text = PrintFailureMessage(outcome, content.accountName, SystemErrorText(target.Error()));
        ShowMessage(owner, text.c_str(), kPrintErrorTitle, MB_OK | MB_ICONINFORMATION);
    }
    // True only for a completed job; a cancel or failure gives false.
    return outcome == PrintOutcome::Printed;
}

void RunPrintCommand(HWND hwnd, int) {
    // The command does nothing when no account is open.
    if (g_Account.isOpen) {
        // Balances are brought up to date first, since the Balance column prints each node's
        // balance.
        g_Account.ComputeBalances();
        // One static Printer is reused, so s_Active and AbortProc always refer to the same object.
        static Printer printer;
        printer.Print(hwnd, g_Account.Head(), g_Account.view);
    }
}
