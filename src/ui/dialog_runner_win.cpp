/*
 * Builds an in-memory dialog template from the numbered table or from a given description, runs it
 * modally or modelessly through a Dialog, and frees the template when the call returns. A template
 * that cannot be built is reported as insufficient memory. PlaceDialog sets the chosen font on
 * each described control, fits the layout and centres the dialog. Centring uses module state that
 * the main window fills in through SetDialogFonts and SetDialogMainWindowRect; until then no font
 * is set and centring falls back to the owner or the screen. HandleCommonDialogMessage gives plain
 * dialogs that placement, a white background and their ending buttons.
 */
#include "ui/dialog_runner.h"

#include "base/scoped_win.h"

#include "ui/dialog_table.h"
#include "ui/dialog_template.h"
#include "ui/message_box.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// These stay null until SetDialogFonts is called; PlaceDialog then leaves the control fonts alone.
HFONT g_dialogFonts[kDialogFontCount] = {};
RECT g_mainWindowRect = {};
// Set by the first SetDialogMainWindowRect and never cleared, so later placements always use the
// last recorded rectangle.
bool g_haveMainWindowRect = false;

// Frees a template block when the dialog call has returned.
class TemplateBlock {
public:
    explicit TemplateBlock(int dialogNumber) : m_block(BuildDialogTemplate(dialogNumber)) {}
    // A description outside the table is converted with the current dialog base units.
    explicit TemplateBlock(const DialogDescription& description)
        : m_block(BuildDialogTemplate(description, CurrentDialogBaseUnits())) {}

    bool Built() const { return m_block.IsValid(); }
    // The system copies the template while it creates the dialog.
    const DLGTEMPLATE* Template() const { return static_cast<const DLGTEMPLATE*>(static_cast<void*>(m_block.Get())); }

private:
    ScopedGlobal m_block;
};

void ReportNoMemory(HWND hwndParent) {
    ShowMessage(hwndParent, kInsufficientMemoryText, kInsufficientMemoryTitle, MB_OK);
}

// The rectangle to centre on: the main window's, else the owner's, else the
// work area of the screen.
RECT PlacementFrame(HWND hwndDialog) {
    // The recorded main-window rectangle wins even when the dialog has another owner.
    if (g_haveMainWindowRect) return g_mainWindowRect;
    RECT frame{};
    HWND owner = GetWindow(hwndDialog, GW_OWNER);
    // If there is no owner, or its rectangle cannot be read, the dialog is centred on the work
    // area instead.
    if (owner && GetWindowRect(owner, &frame)) return frame;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &frame, 0);
    return frame;
}

}  // namespace

void SetDialogFonts(HFONT bold, HFONT plain, HFONT sansSerif) {
    g_dialogFonts[kDialogFontBold] = bold;
    g_dialogFonts[kDialogFontPlain] = plain;
    g_dialogFonts[kDialogFontSansSerif] = sansSerif;
}

void SetDialogMainWindowRect(const RECT& rect) {
    g_mainWindowRect = rect;
    g_haveMainWindowRect = true;
}

HBRUSH DialogWhiteBrush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

namespace {

// The TemplateBlock is a temporary in ShowModalDialog's return expression, so it stays alive until
// RunModal returns. A failed build returns 0, not -1, after the message.
INT_PTR RunModal(HWND hwndParent, const TemplateBlock& block, Dialog& dialog) {
    if (!block.Built()) {
        ReportNoMemory(hwndParent);
        return 0;
    }
    return dialog.RunModal(hwndParent, block.Template());
}

}  // namespace

INT_PTR ShowModalDialog(HWND hwndParent, int dialogNumber, Dialog& dialog) {
    return RunModal(hwndParent, TemplateBlock(dialogNumber), dialog);
}

INT_PTR ShowModalDialog(HWND hwndParent, const DialogDescription& description, Dialog& dialog) {
    return RunModal(hwndParent, TemplateBlock(description), dialog);
}

HWND CreateModelessDialog(HWND hwndParent, int dialogNumber, Dialog& dialog) {
    TemplateBlock block(dialogNumber);
    if (!block.Built()) {
        ReportNoMemory(hwndParent);
        return nullptr;
    }
    return dialog.CreateModeless(hwndParent, block.Template());
}

namespace {

void CentreDialog(HWND hwndDialog, int yOffset) {
    RECT dialog{};
    GetWindowRect(hwndDialog, &dialog);
    const RECT frame = PlacementFrame(hwndDialog);
    const int dialogWidth = dialog.right - dialog.left;
    const int dialogHeight = dialog.bottom - dialog.top;
    // Example: with a frame from 0 to 800 and a dialog 200 wide, left = (800 - 200) / 2 = 300. A
    // dialog wider than the frame gets a negative offset and overhangs both sides equally.
    const int left = frame.left + (frame.right - frame.left - dialogWidth) / 2;
    const int top = frame.top + (frame.bottom - frame.top - dialogHeight) / 2 + yOffset;
    // FALSE skips repainting; the dialog is not yet shown when WM_INITDIALOG places it.
    MoveWindow(hwndDialog, left, top, dialogWidth, dialogHeight, FALSE);
}

}  // namespace

void PlaceDialog(HWND hwndDialog, int dialogNumber, int fontChoice, int yOffset) {
    const DialogDescription* description = FindDialogDescription(dialogNumber);
    if (description) {
        PlaceDialog(hwndDialog, *description, fontChoice, yOffset);
    } else {
        // A number outside the table is only centred, with no font and no layout fitting.
        CentreDialog(hwndDialog, yOffset);
    }
}

void PlaceDialog(HWND hwndDialog, const DialogDescription& description, int fontChoice, int yOffset) {
    // Without the font set the controls keep the dialog's own font rather
    // than falling back to the system font.
    HFONT font = fontChoice >= 0 && fontChoice < kDialogFontCount ? g_dialogFonts[fontChoice] : nullptr;
    if (font) {
        // Only controls listed in the description get the font; the dialog window itself keeps its
        // own.
        for (const ControlDescription& control : description.controls) {
            SendDlgItemMessageA(hwndDialog, control.id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    // Centring reads the window size as it stands, so any resizing by the layout must come first.
    FitDialogLayout(hwndDialog, description);
    CentreDialog(hwndDialog, yOffset);
}

bool HandleCommonDialogMessage(HWND dialog, UINT msg, WPARAM wParam, const PlainDialog& plain, INT_PTR& result) {
    switch (msg) {
        case WM_INITDIALOG:
            // Returning false lets the handler's own WM_INITDIALOG code run after placement and
            // give the answer.
            if (plain.dialogNumber != kPlacedByProcedure) PlaceDialog(dialog, plain.dialogNumber, kDialogFontBold, 0);
            return false;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: result = reinterpret_cast<INT_PTR>(DialogWhiteBrush()); return true;
        case WM_COMMAND: break;
        default: return false;
    }
    const int id = LOWORD(wParam);
    // Cancel ends the dialog unless the buttons are None; OK ends it only with OkAndCancel. For
    // example, with EndingButtons::Cancel an IDOK command is left to the handler.
    const bool ends = (id == IDCANCEL && plain.endingButtons != EndingButtons::None) ||
                      (id == IDOK && plain.endingButtons == EndingButtons::OkAndCancel);
    if (!ends) return false;
    EndDialog(dialog, id);
    result = TRUE;
    return true;
}
