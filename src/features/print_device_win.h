// What printing takes from the system, owned and released on every path:
// the printer the user chose in the print dialog, and the fonts a page is
// drawn in. The register's printout and a report's page share them. Win32.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "base/scoped_win.h"
#include "ui/common_dialogs_win.h"

// The print dialog with the register's choices (one printer, all of the
// document, no file); its device context, mode and names are freed with it.
class ChosenPrinter {
public:
    // False when the user cancelled or no device context came back.
    bool Choose(HWND owner) {
        PRINTDLGA dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE;
        dialog.nCopies = 1;
        const bool chosen = ShowPrintDialog(&dialog);
        m_DevMode.Reset(dialog.hDevMode);
        m_DevNames.Reset(dialog.hDevNames);
        m_Dc.Reset(dialog.hDC);
        return chosen && m_Dc;
    }
    HDC dc() const { return m_Dc.Get(); }

private:
    ScopedGlobal m_DevMode;
    ScopedGlobal m_DevNames;
    ScopedCreatedDc m_Dc;  // deleted first
};

// Arial at a height in device units.
inline ScopedFont PrinterFont(int height, int weight) {
    return ScopedFont(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial"));
}
