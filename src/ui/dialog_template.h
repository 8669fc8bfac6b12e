// Builds the in-memory template of a numbered dialog in a global memory
// block, ready for DialogBoxIndirectParamA or CreateDialogIndirectParamA.
#pragma once

#include <windows.h>

#include "ui/dialog_template_layout.h"

// The base units of the system font (GetDialogBaseUnits).
DialogBaseUnits CurrentDialogBaseUnits();

// The dpi new dialogs are laid out for: the main window's, set by it when it
// is created and when it moves to a screen of another dpi.
void SetDialogLayoutDpi(int dpi);
int DialogLayoutDpi();

// The template of dialog 0 to 21 scaled for the current base units, or
// nullptr when the number is not a dialog's or the block cannot be had. The
// caller frees the block with GlobalFree once the dialog call has returned.
HGLOBAL BuildDialogTemplate(int dialogNumber);
HGLOBAL BuildDialogTemplate(int dialogNumber, DialogBaseUnits units, int dpi = DialogLayoutDpi());
HGLOBAL BuildDialogTemplate(const DialogDescription& description, DialogBaseUnits units, int dpi = DialogLayoutDpi());

// Lays a created dialog out for its window's dpi and its controls' fonts:
// at any dpi but 96 every control and the dialog take their stored place
// scaled (two pixels a unit at 96 dpi); then a text, button, check box or
// radio button whose one-line text is wider than it grows to fit, the
// controls beside it move over, and the dialog widens as much as needed.
void FitDialogLayout(HWND dialog, const DialogDescription& description);
// WM_DPICHANGED for a dialog laid out by FitDialogLayout: it takes the
// suggested rectangle and its controls their places at the new dpi (with
// the text widths of their fonts). False for any other dialog.
bool FollowDialogDpiChange(HWND dialog, int dpi, const RECT& suggested);
// WM_NCDESTROY: the dialog's record of its description goes.
void ForgetDialogLayout(HWND dialog);

// Tests: replaces GlobalAlloc for template blocks (nullptr restores it) and
// returns the previous function.
using TemplateAllocFunction = HGLOBAL (*)(UINT flags, SIZE_T bytes);
TemplateAllocFunction SetTemplateAllocFunction(TemplateAllocFunction function);
